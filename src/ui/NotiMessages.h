#pragma once
// The toast messages callers may send; each value selects one fixed text. The last two tell the
// player that progress could not be saved (the store is locked, read-only or full), and that
// it is saved again.
enum class NotiMessages { Selected, TryAgain, Unlocked, NotEnough, NotReady, AllWasUnlocked, NotEnoughKey, NotSaved, SavedAgain };
