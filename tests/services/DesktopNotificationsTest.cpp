// The desktop's notifications over a session bus of the test's own: a due notification
// reaches the desktop's notification server from the background thread, with no frame run;
// a cancel closes it; a bus without a server, or text the bus cannot carry, gives a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "FakeNotificationServer.h"
#include "TempStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopNotifications.h"

namespace {
// The fixture starts a bus of its own, points DBUS_SESSION_BUS_ADDRESS at it for the length of a
// test and then puts the variable back as it was. Only the bus runs by default: a test that wants
// a notification server on it calls Serve() itself.
class DesktopNotificationsTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    ASSERT_TRUE(server.busRunning()) << "dbus-daemon (package dbus-daemon) starts a bus for the test";
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before setenv, which may invalidate the pointer getenv gave. An empty optional means
    // the variable was not set at all, so TearDown unsets it instead of leaving an empty one.
    if (before) saved = before;
    setenv("DBUS_SESSION_BUS_ADDRESS", server.address().c_str(), 1);
    desktop = GameObject::Create("LocalNotifications")->AddComponent<DesktopNotifications>();
  }
  void TearDown() override {
    // The engine goes while the variable still names the test's bus, so nothing it runs meets the
    // machine's own address.
    engine.reset();
    saved ? setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
    TempStore::TearDown();
  }

  FakeNotificationServer server{dir};
  std::optional<std::string> saved;
  std::optional<Engine> engine{std::in_place};
  DesktopNotifications* desktop = nullptr;
};
}  // namespace

TEST_F(DesktopNotificationsTest, ADueNotificationReachesTheDesktopWithNoFrameRunAndACancelClosesIt) {
  ASSERT_TRUE(server.Serve());
  desktop->pollSeconds = 0.02;
  desktop->Initialize(true);
  // A delay of 0.0 makes it due at once.
  desktop->SendNotification("Dogs fell into pool!\U0001F436", "Come and save them!", 0.0, "icon_0", "icon_1", "");
  // The condition runs under the server's mutex, because the server's thread does the push_back.
  ASSERT_TRUE(server.WaitFor([&] { return server.shown.size() == 1; })) << "shown by the background thread";
  EXPECT_EQ(server.shown[0].summary, "Dogs fell into pool!\U0001F436");
  EXPECT_EQ(server.shown[0].body, "Come and save them!");
  EXPECT_EQ(server.shown[0].icon, "icon_0");
  EXPECT_EQ(server.shown[0].app, "Runaway");
  EXPECT_TRUE(desktop->Pending().empty());

  desktop->Initialize(true);
  // The fake gives the size of its list as the id, so the first notification shown has id 1.
  EXPECT_TRUE(server.WaitFor([&] { return server.closed == std::vector<uint32_t>{1}; })) << "the shown one is closed by its id";
}

// Serve() is not called here, so the bus runs but nobody owns the notification service's name.
TEST_F(DesktopNotificationsTest, WhatTheDesktopCannotShowBecomesALogLine) {
  ManualClock clock;
  desktop->clock = &clock;
  desktop->pollSeconds = 0.0;
  desktop->Initialize(true);
  LogCapture log;
  // The byte 0xFF cannot occur in UTF-8, and D-Bus strings must be UTF-8.
  desktop->SendNotification("Bad \xff text", "", 0.0, "icon_0", "icon_1", "");
  desktop->SendNotification("No server", "to show it", 1.0, "icon_0", "icon_1", "");
  clock.Advance(1.0);
  // Both are due: one since 0.0, the other exactly at 1.0. The count includes those the desktop
  // could not show.
  EXPECT_EQ(desktop->ShowDue(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not UTF-8 text"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "no notification server answered"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No server to show it"));
}
