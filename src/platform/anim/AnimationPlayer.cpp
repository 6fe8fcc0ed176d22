/*
 * Keeps the player registered with the animation system while it is enabled, and turns passed clip
 * events into handler calls. OnEnable joins the system before the subclass hook runs, and
 * OnDisable leaves it before its hook.
 */
#include "platform/anim/AnimationPlayer.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void AnimationPlayer::AddEventHandler(const std::string& functionName, std::function<void()> handler) {
  handlers_[functionName].push_back(std::move(handler));
}

void AnimationPlayer::OnEnable() {
  Engine::Current().System<AnimationSystem>().Add(this);
  OnPlayerEnable();
}

void AnimationPlayer::OnDisable() {
  if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(this);
  OnPlayerDisable();
}

void AnimationPlayer::SendEvents(const std::vector<const AnimationEvent*>& events) {
  for (const AnimationEvent* e : events) {
    if (!isActiveAndEnabled() || IsDestroying()) return;
    auto it = handlers_.find(e->functionName);
    if (it == handlers_.end()) {
      // The insert succeeds only for a name not seen before, so a looping clip warns once per
      // player instead of on every pass.
      if (reportedMissing_.insert(e->functionName).second) {
        Log::Warning(Describe("Animation event") + ": no handler for '" + e->functionName + "'.");
      }
      continue;
    }
    // A handler may add handlers: call a copy.
    std::vector<std::function<void()>> calls = it->second;
    for (auto& call : calls) {
      // Tested before each call, because the previous handler may have disabled or destroyed this
      // player.
      if (!isActiveAndEnabled() || IsDestroying()) return;
      call();
    }
  }
}

std::string AnimationPlayer::Describe(const char* type) const { return std::string(type) + " on '" + name() + "'"; }
