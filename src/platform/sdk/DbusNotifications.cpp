/*
 * Sends desktop notification requests over a private libdbus connection. Connect finds the bus
 * address, opens the connection and registers it, and only then hands out an object, so Notify and
 * Close can rely on a registered connection. Notify waits for the server's id, which Close later
 * takes; Close itself does not wait for an answer. Failures in Connect and Notify come back as
 * text in why, while Close stays silent.
 */
#include "platform/sdk/DbusNotifications.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kAppName = "Runaway";

// The bus address; empty with `why` when none is set up. An unset address would let libdbus
// launch a bus of its own on X11, which a game must not do.
std::string SessionAddress(std::string& why) {
  // An address that is set but empty counts as unset, and the runtime directory is tried next.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    // The error_code overload keeps a failed lookup from throwing; it then counts as no socket.
    if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
  }
  why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus does not exist)";
  return {};
}

// An error's message, freed.
std::string Consume(DBusError& error, const std::string& what) {
  // The message belongs to the error, so it is copied before the error is freed.
  std::string text = what + ": " + (error.message ? error.message : "unknown error");
  dbus_error_free(&error);
  return text;
}
}  // namespace

// The validator stops at the first NUL, so "ab\0cd" would be judged by "ab" alone; the search for
// NUL covers the rest.
bool DbusNotifications::Utf8(const std::string& text) { return text.find('\0') == std::string::npos && dbus_validate_utf8(text.c_str(), nullptr); }

std::unique_ptr<DbusNotifications> DbusNotifications::Connect(std::string& why) {
  const std::string address = SessionAddress(why);
  if (address.empty()) return nullptr;
  DBusError error;
  dbus_error_init(&error);
  // A private connection is not shared with other libdbus users in the process, so this class may
  // close it. It must be closed before its last reference goes.
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (!connection) {
    why = Consume(error, "the session bus cannot be reached");
    return nullptr;
  }
  // A bus that goes away must not end the game.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  // Opening does not register with the bus, and a message bus expects registration before other
  // calls.
  if (!dbus_bus_register(connection, &error)) {
    why = Consume(error, "the session bus refused the game");
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<DbusNotifications>(new DbusNotifications(connection));
}

DbusNotifications::~DbusNotifications() {
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

std::optional<uint32_t> DbusNotifications::Notify(const std::string& summary, const std::string& body, const std::string& icon, std::string& why) {
  // libdbus requires valid UTF-8 in string arguments, so bad text is turned away before a message
  // is built.
  if (!Utf8(summary) || !Utf8(body) || !Utf8(icon)) {
    why = "the text is not UTF-8";
    return std::nullopt;
  }
  DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  if (!call) {
    why = "out of memory";
    return std::nullopt;
  }
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
  const char* app = kAppName;
  // Appending a string takes the address of a char pointer, hence these named variables.
  const char* iconText = icon.c_str();
  const char* summaryText = summary.c_str();
  const char* bodyText = body.c_str();
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expire = -1;  // the server's own timeout
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  // The order and types must match the signature above. Each && chain stops at the first failed
  // append, so later steps do not touch a half-built message.
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) && dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconText) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
  // An empty array still has to be opened with its element type, as that is part of the message
  // signature: "s" for actions, "{sv}" for hints.
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) && dbus_message_iter_close_container(&args, &actions);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) && dbus_message_iter_close_container(&args, &hints);
  built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
  if (!built) {
    dbus_message_unref(call);
    why = "out of memory";
    return std::nullopt;
  }
  DBusError error;
  dbus_error_init(&error);
  // Blocks until a reply, an error or the timeout. An error reply also returns null and fills
  // error.
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kReplyTimeoutMs, &error);
  // The caller's reference is dropped here, ahead of the check, so both outcomes release the call.
  dbus_message_unref(call);
  if (!reply) {
    why = Consume(error, "no notification server answered");
    return std::nullopt;
  }
  dbus_uint32_t id = 0;
  // A reply whose first argument is not a uint32 fails here and sets error.
  const bool read = dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  dbus_message_unref(reply);
  if (!read) {
    why = Consume(error, "the notification server gave no id");
    return std::nullopt;
  }
  return id;
}

// Best effort: when memory runs out, the request is dropped without a report.
void DbusNotifications::Close(uint32_t id) {
  DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
  if (!call) return;
  const dbus_uint32_t notification = id;
  if (dbus_message_append_args(call, DBUS_TYPE_UINT32, &notification, DBUS_TYPE_INVALID)) {
    // No reply wanted: a notification already gone is no error.
    dbus_message_set_no_reply(call, TRUE);
    dbus_connection_send(connection_, call, nullptr);
    // Sending only queues the message; the flush writes it out now, without relying on a later
    // call to do so.
    dbus_connection_flush(connection_);
  }
  dbus_message_unref(call);
}
