#pragma once
// Desktop notifications over the session bus (org.freedesktop.Notifications, through
// libdbus-1): one private connection, shown notifications by their server ids. Where there is
// no session bus (a headless machine, a service) Connect says why, and callers fall back.
// Calls block for at most kReplyTimeoutMs; use from one thread at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct DBusConnection;

class DbusNotifications {
 public:
  /// [Units: ms] a notification server has to answer.
  static constexpr int kReplyTimeoutMs = 3000;

  /// The session bus named by DBUS_SESSION_BUS_ADDRESS, or $XDG_RUNTIME_DIR/bus; nullptr with
  /// `why` set when there is none or it cannot be reached. Never starts a bus.
  static std::unique_ptr<DbusNotifications> Connect(std::string& why);
  ~DbusNotifications();
  DbusNotifications(const DbusNotifications&) = delete;
  DbusNotifications& operator=(const DbusNotifications&) = delete;

  /// Shows one notification; its id, or nothing with `why` set (no notification server, text
  /// that is not UTF-8).
  std::optional<uint32_t> Notify(const std::string& summary, const std::string& body, const std::string& icon, std::string& why);
  /// Text the bus can carry: UTF-8 without NUL bytes.
  static bool Utf8(const std::string& text);
  /// Closes a shown notification; one already gone is no error.
  void Close(uint32_t id);

 private:
  explicit DbusNotifications(DBusConnection* connection) : connection_(connection) {}
  // The browser's stand-in never connects.
  [[maybe_unused]] DBusConnection* connection_;
};
