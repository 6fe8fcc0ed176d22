#pragma once
// The kinds of reward a rewarded video pays, in the order callers know them by.
enum class AdType { None, SkipLevel, FlyingGoldX, VideoGoldX, SuccessClaimX, GetKey, FillBarKeep };
