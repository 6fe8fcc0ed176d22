/*
 * Holds the shared request, which starts as None with an empty callback; calling an empty
 * std::function throws.
 */
#include "services/Reward.h"

AdType Reward::type = AdType::None;
std::function<void()> Reward::callback;
