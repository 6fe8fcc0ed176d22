/*
 * Walks the enabled players in creation order and advances each one. Advancing can run event
 * handlers that enable or disable players, so while the walk runs Add only queues and Remove only
 * blanks a slot; MergePending settles both afterwards.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Time.h"

namespace {
bool ByCreation(const AnimationPlayer* a, const AnimationPlayer* b) { return a->creationOrder() < b->creationOrder(); }
}  // namespace

void AnimationSystem::Add(AnimationPlayer* player) {
  if (updating_) {
    pending_.push_back(player);
    return;
  }
  players_.insert(std::upper_bound(players_.begin(), players_.end(), player, ByCreation), player);
}

void AnimationSystem::Remove(AnimationPlayer* player) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), player), pending_.end());
  auto it = std::find(players_.begin(), players_.end(), player);
  if (it == players_.end()) return;
  // Erasing here would shift later players down and make the walk skip one.
  if (updating_) {
    *it = nullptr;
  } else {
    players_.erase(it);
  }
}

int AnimationSystem::playerCount() const {
  auto live = std::count_if(players_.begin(), players_.end(), [](const AnimationPlayer* p) { return p != nullptr; });
  return static_cast<int>(live + static_cast<long>(pending_.size()));
}

void AnimationSystem::MergePending() {
  // Blanked slots must go first, since ByCreation dereferences every pointer it compares.
  players_.erase(std::remove(players_.begin(), players_.end(), nullptr), players_.end());
  for (AnimationPlayer* p : pending_) {
    players_.insert(std::upper_bound(players_.begin(), players_.end(), p, ByCreation), p);
  }
  pending_.clear();
}

void AnimationSystem::AnimationUpdate(float dt) {
  // Players that join during the walk (an event enabling another) start next frame.
  updating_ = true;
  for (size_t i = 0; i < players_.size(); ++i) {
    AnimationPlayer* p = players_[i];
    if (!p) continue;
    // The scaled dt is passed in by the caller, while unscaled players read the real frame time
    // directly.
    p->Advance(p->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : dt);
  }
  updating_ = false;
  MergePending();
}
