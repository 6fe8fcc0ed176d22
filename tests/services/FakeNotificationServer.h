#pragma once
// A private session bus (a dbus-daemon of the test's own, in the test's folder) and, when asked,
// a notification server on it that records what it is sent: Notify answers with ids from 1 up,
// CloseNotification is noted. Nothing of the machine's own buses is touched.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeNotificationServer {
 public:
  struct Shown {
    std::string app, icon, summary, body;
  };

  /// The bus's configuration goes to `folder`; its socket gets a short name of the daemon's
  /// choosing (a socket path has a small limit).
  explicit FakeNotificationServer(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "bus.conf";
    // As the desktop's session bus lets everything through, but with no services to start.
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                          << "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
    // The daemon forks into the background and prints its address, then its pid.
    FILE* out = popen(("dbus-daemon --fork --print-address=1 --print-pid=1 --config-file=" + config.string()).c_str(), "r");
    if (!out) return;
    char address[512] = {};
    if (std::fscanf(out, "%511s %d", address, &daemon_) != 2) daemon_ = -1;
    address_ = address;
    pclose(out);
  }
  ~FakeNotificationServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (daemon_ > 0) kill(daemon_, SIGTERM);
  }

  bool busRunning() const { return daemon_ > 0; }
  const std::string& address() const { return address_; }

  /// Takes the notification service's name on the bus and answers it; false when it cannot.
  bool Serve() {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* c = dbus_connection_open_private(address_.c_str(), &error);
    if (!c || !dbus_bus_register(c, &error) ||
        dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      ADD_FAILURE() << "the fake server cannot serve: " << (error.message ? error.message : "");
      dbus_error_free(&error);
      return false;
    }
    thread_ = std::thread([this, c] {
      while (!stop_) {
        dbus_connection_read_write(c, 20);
        while (DBusMessage* m = dbus_connection_pop_message(c)) {
          Answer(c, m);
          dbus_message_unref(m);
        }
      }
      dbus_connection_close(c);
      dbus_connection_unref(c);
    });
    return true;
  }

  /// Waits up to `seconds` for `done` to hold, looking every few milliseconds; the default only
  /// catches a hang.
  template <class Done>
  bool WaitFor(Done done, double seconds = 60.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      {
        std::lock_guard lock(mutex_);
        if (done()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard lock(mutex_);
    return done();
  }
  // Read under WaitFor, or once the server is quiet.
  std::vector<Shown> shown;
  std::vector<uint32_t> closed;

 private:
  void Answer(DBusConnection* c, DBusMessage* m) {
    const char* iface = "org.freedesktop.Notifications";
    if (dbus_message_is_method_call(m, iface, "Notify")) {
      DBusMessageIter args;
      dbus_message_iter_init(m, &args);
      auto next = [&args] {
        const char* text = "";
        if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&args, &text);
        dbus_message_iter_next(&args);
        return std::string(text);
      };
      Shown s;
      s.app = next();
      next();  // replaces_id
      s.icon = next();
      s.summary = next();
      s.body = next();
      dbus_uint32_t id = 0;
      {
        std::lock_guard lock(mutex_);
        shown.push_back(s);
        id = static_cast<dbus_uint32_t>(shown.size());
      }
      DBusMessage* reply = dbus_message_new_method_return(m);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      dbus_connection_send(c, reply, nullptr);
      dbus_message_unref(reply);
    } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
      dbus_uint32_t id = 0;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      std::lock_guard lock(mutex_);
      closed.push_back(id);
    }
  }

  std::string address_;
  pid_t daemon_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
  std::mutex mutex_;
};
