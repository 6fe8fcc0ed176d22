#pragma once
// Remote configuration and analytics: at start-up the SDK's dependencies are checked, the remote
// values are fetched afresh and activated, and collection is switched on. The game reads no
// remote value. The three events are sent only once a fetch has succeeded; a failed or throttled
// fetch is logged and not tried again before the next start.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AnalyticsSdk.h"

class FirebaseManager : public Behaviour {
 public:
  /// The first manager created; every caller uses it.
  static FirebaseManager* instance;
  /// The last fetch succeeded: events are sent only while this holds.
  bool initialized = false;

  ~FirebaseManager() override;
  /// Becomes the instance unless there is one; survives scene loads either way.
  void Awake() override;

  /// Dependency check, then the fetch and collection on. Once, at start-up.
  void Init();
  /// Fetches the remote values with no cache; FetchComplete follows on the main thread.
  void FetchDataAsync();
  /// Judges the fetch by the SDK's record of it, and activates what a successful one brought.
  void FetchComplete();
  /// The active remote value for `key`, as the SDK hands it out.
  ConfigValue GetValue(const std::string& key) const;

  void SendLevelEvent(int level);
  void SendAdEvent(const std::string& adType);
  /// "time" is start, "_", end.
  void SendQuitTimeEvent(int start, int end);
};
