#pragma once
// The desktop's local notifications. The schedule is kept in the preference store (one JSON
// array under kStoreKey, committed at every change), so a later run can still cancel what an
// earlier one scheduled. A background thread looks at the calendar clock every pollSeconds and
// shows what has fallen due as a desktop notification over the session bus; where the desktop
// has none (no session bus, no notification server: headless machines) a notice line goes to
// the log instead. The thread keeps working while the game runs no frames (its window out of
// focus), which is when reminders fall due; it never touches the store or the game.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/sdk/LocalNotificationsSdk.h"

class Clock;
class DbusNotifications;

class DesktopNotifications final : public Behaviour, public LocalNotificationsSdk {
 public:
  static constexpr const char* kStoreKey = "LocalNotifications";

  struct Scheduled {
    std::string title;
    std::string text;
    /// [Units: s since the Unix epoch, on `clock`]
    double due = 0.0;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
  };

  /// Where due times are measured; the calendar unless a test sets another. Set before Initialize.
  const Clock* clock = nullptr;
  /// [Units: s of wall time, >= 0] between the background thread's looks at the schedule;
  /// 0 starts no thread (tests call ShowDue themselves). Read at Initialize.
  double pollSeconds = 1.0;

  DesktopNotifications();
  ~DesktopNotifications() override;
  /// Becomes the current plugin.
  void Awake() override;

  void Initialize(bool cancelPending) override;
  void SendNotification(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
                        const std::string& largeIcon, const std::string& customData) override;

  /// Shows every scheduled notification that has fallen due, earliest first; how many.
  int ShowDue();
  /// What is scheduled and not yet shown, in due order.
  std::vector<Scheduled> Pending() const;

 private:
  double Now() const;
  /// Reads the stored schedule, dropping what fell due while the game was not running.
  void Load();
  /// Writes the schedule and commits it (main thread).
  void Store();
  void Show(const Scheduled& n);
  void StartWorker();
  void StopWorker();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
  bool stop_ = false;
  /// Scheduled and not yet shown, and everything scheduled since the last cancel (stored).
  std::vector<Scheduled> pending_;
  std::vector<Scheduled> scheduled_;
  /// Server ids of the notifications on screen.
  std::vector<uint32_t> shown_;
  std::unique_ptr<DbusNotifications> bus_;
  /// Why there is no desktop notification server, once known ("" while untried).
  std::string noDesktop_;
};
