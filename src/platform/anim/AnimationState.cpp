/*
 * Derives the normalized position and the effective wrap mode from a state's fields and its clip;
 * both assume the clip pointer is not null.
 */
#include "platform/anim/AnimationState.h"

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

float AnimationState::normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }

WrapMode AnimationState::effectiveWrapMode() const {
  if (wrapMode != WrapMode::Default) return wrapMode;
  return clip_->loop ? WrapMode::Loop : WrapMode::Once;
}
