#pragma once
// The kinds of haptic pulse the game asks for.

namespace TavoSDK {

enum class VibrationType : int { Light = 0, Medium = 1, Success = 2, Fail = 3, Click = 4, Hard = 5 };

}  // namespace TavoSDK
