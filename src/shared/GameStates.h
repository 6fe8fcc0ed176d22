#pragma once
// The game's top-level state. The run itself takes place in Wait; Play means ready and waiting
// for the first tap.

enum class GameStates : int { Start = 0, Success = 1, Fail = 2, Play = 3, Wait = 4, Ad = 5 };
