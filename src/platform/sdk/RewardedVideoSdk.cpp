/*
 * Keeps the current SDK in one non-owning pointer, which a later Install simply overwrites.
 */
#include "platform/sdk/RewardedVideoSdk.h"

namespace {
RewardedVideoSdk* g_current = nullptr;
}  // namespace

RewardedVideoSdk* RewardedVideoSdk::Current() { return g_current; }

void RewardedVideoSdk::Install(RewardedVideoSdk* sdk) { g_current = sdk; }

void RewardedVideoSdk::Uninstall(RewardedVideoSdk* sdk) {
  if (g_current == sdk) g_current = nullptr;
}
