#pragma once
// The reminders: a pool of fourteen texts. Whenever the game loses focus, seven local
// notifications are scheduled a day apart (23, 46, ... 161 hours ahead), drawn from the pool
// shuffled afresh at every focus change; whenever it regains focus, they are all cancelled.
#include <array>

#include "platform/core/Behaviour.h"
#include "services/NotificationData.h"

class LocalNotiManager : public Behaviour {
 public:
  static constexpr int kMessageCount = 14;
  /// Reminders scheduled at each loss of focus: the first ones of the shuffled pool.
  static constexpr int kScheduledCount = 7;
  /// [Units: h] between reminders, and before the first.
  static constexpr int kHoursApart = 23;
  static constexpr const char* kSmallIcon = "icon_0";
  static constexpr const char* kLargeIcon = "icon_1";

  /// The one live manager.
  static LocalNotiManager* instance;
  /// The pool, in its order of the moment (shuffled at every focus change; not stored).
  std::array<NotificationData, kMessageCount> messages = DefaultMessages();

  ~LocalNotiManager() override;
  /// Becomes the instance (a later duplicate destroys itself) and survives scene loads.
  void Awake() override;
  /// Starts the notifications plugin, cancelling whatever is still scheduled. Once, at start-up.
  void Init();
  /// Gained: cancels the reminders; lost: schedules them.
  void OnApplicationFocus(bool focus) override;

  /// The pool in its order of construction.
  static std::array<NotificationData, kMessageCount> DefaultMessages();
};
