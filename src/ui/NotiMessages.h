#pragma once
// The toast messages callers may send; each value selects one fixed text.
enum class NotiMessages { Selected, TryAgain, Unlocked, NotEnough, NotReady, AllWasUnlocked, NotEnoughKey };
