// A start-up that cannot go on, seen by a player who started the game from the desktop's menu:
// the reason and what to do come up in a message box (here a recording stand-in) as well as on
// stderr, and the game exits non-zero; where nobody looks at a display, no box.
#include "platform/app/ErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "platform/app/Launcher.h"

namespace {
struct BoxRecorder {
  std::vector<std::string> shown;
  BoxRecorder() {
    ErrorBox::SetStandIn([this](const std::string& title, const std::string& text) { shown.push_back(title + ": " + text); });
  }
  ~BoxRecorder() { ErrorBox::SetStandIn(nullptr); }
};

int Main(std::vector<std::string> args, const GameContent& content = {}) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return Launcher::Main(static_cast<int>(argv.size()), argv.data(), content, "test");
}
}  // namespace

TEST_F(TempFolderTest, AStartUpFailureOnADisplayShowsItsReasonAndWhatToDoInABox) {
  struct Case {
    const char* name;
    const char* display;
    const char* driver;
    std::vector<std::string> flags;
    bool boxed;
  };
  const Case cases[] = {
      {"a desktop start", ":7", nullptr, {}, true},
      {"a run with no display", nullptr, nullptr, {}, false},
      {"an offscreen run, which nobody sees", ":7", "offscreen", {}, false},
      {"a headless run, from a terminal", ":7", nullptr, {"--headless", "--frames", "3"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", c.driver);
    BoxRecorder box;
    GameContent content;
    // As the game does when its assets are missing.
    content.beforeStart = [](const AppOptions& options) { return Launcher::Refuse(1, "no assets folder found", "Install the game again.", options); };
    std::vector<std::string> args = {"runaway"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(Main(args, content), 1);
    ASSERT_EQ(box.shown.size(), c.boxed ? 1u : 0u);
    if (c.boxed) {
      EXPECT_EQ(box.shown[0], "Runaway cannot start: No assets folder found.\n\nInstall the game again.");
    }
  }
}
