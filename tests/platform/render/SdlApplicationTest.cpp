// The window application: SDL events reach Input in bottom-left pixels (touch copies of mouse
// events are dropped), a game controller plugged in or out at any time feeds its stick and
// buttons, focus reaches behaviours, an unfocused game runs no frames, closing the
// window quits, the last frame can be written as a PNG, and the report tells what each rendered
// frame cost.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/app/RunReport.h"
#include "platform/app/SdlApplication.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderDevice.h"
#include "TempFolder.h"

namespace {
struct FocusProbe : Behaviour {
  std::vector<std::string> calls;
  void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { calls.push_back("quit"); }
};

class SdlApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Time::Reset();
    Application::quitRequested = false;
    options.windowWidth = 100;
    options.windowHeight = 200;
  }
  // The next test's renders start at the drawable's corner again.
  void TearDown() override { Screen::SetOrigin(0, 0); }
  std::unique_ptr<SdlApplication> Open() {
    std::string error;
    auto app = SdlApplication::Open(options, error);
    EXPECT_TRUE(app) << error;
    return app;
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  AppOptions options;
};

TEST_F(SdlApplicationTest, MouseAndFingersArriveOnceInBottomLeftPixels) {
  options.frames = 1;
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_TOUCH_MOUSEID));  // a touch's synthetic copy
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 20, 30, 0));
  app->Run(engine, std::nullopt);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
  // The offscreen driver has no HiDPI scale: drawable pixels are window points.
  EXPECT_EQ(Input::mousePosition(), Vector3(20, Screen::height() - 30, 0));
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 200);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 987654321;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  Push(f);
  app->Run(engine, std::nullopt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 150));
}

TEST_F(SdlApplicationTest, AControllerPluggedInWhileTheGameRunsSteersAndLetsGoWhenPulledOut) {
  // SDL drops a controller's input while no window of the program has the focus, and an
  // offscreen window never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  options.frames = 1;
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  app->Run(engine, std::nullopt);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  app->Run(engine, std::nullopt);  // the game opens the controller it is told of

  // The virtual controller's inputs are in SDL's order: left x first, A first, start seventh.
  SDL_JoystickSetVirtualAxis(pad, 0, 24575);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  app->Run(engine, std::nullopt);
  EXPECT_NEAR(Input::GetStickX(), (0.75f - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone), 1e-3f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadA));
  EXPECT_TRUE(Input::GetKey(KeyCode::PadStart));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  app->Run(engine, std::nullopt);
  EXPECT_EQ(Input::GetStickX(), 0.0f) << "a controller pulled out steers no more";
  EXPECT_FALSE(Input::GetKey(KeyCode::PadA));
  EXPECT_FALSE(Input::GetKey(KeyCode::PadStart));
}

// Where the player puts the window is written once it stands still, full screen at once; the
// window's own opening writes nothing.
TEST_F(SdlApplicationTest, AMovedWindowAndFullScreenAreWrittenToTheSettings) {
  const TempFolder dir;
  const std::filesystem::path file = dir / "settings.json";
  { std::ofstream(file) << R"({"someday": 1})"; }
  ASSERT_TRUE(Settings::Load(file.string(), true));
  options.frames = 5;
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  app->Run(engine, std::nullopt);
  EXPECT_FALSE(Settings::changed()) << "opening the window is not the player's doing";

  SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 33, 44);
  Push(Window(SDL_WINDOWEVENT_MOVED));
  app->Run(engine, std::nullopt);
  EXPECT_TRUE(Settings::changed());
  // Frames until the window has stood still long enough; a run writes nothing at its end.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Settings::changed() && std::chrono::steady_clock::now() < until) app->Run(engine, std::nullopt);
  auto stored = [&] { return nlohmann::json::parse(std::ifstream(file)); };
  EXPECT_EQ(stored(), nlohmann::json::parse(R"({"someday": 1, "window": {"x": 33, "y": 44, "width": 100, "height": 200}})"));

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  Push(f11);
  app->Run(engine, std::nullopt);
  EXPECT_EQ(stored()["window"]["fullscreen"], true);

  // Back from full screen, a late event of the full-screen window (as large as the display)
  // leaves the windowed size the settings hold.
  Push(f11);
  app->Run(engine, std::nullopt);
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), display.w, display.h);
  Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
  app->Run(engine, std::nullopt);
  Settings::Save();
  EXPECT_EQ(stored()["window"]["fullscreen"], false);
  EXPECT_EQ(stored()["window"]["width"], 100);
  EXPECT_EQ(stored()["window"]["height"], 200);
  Settings::Reset();
}

TEST_F(SdlApplicationTest, AWindowNotSizedByTheFlagFitsTheUsableScreenInItsShape) {
  struct Case {
    const char* name;
    int width, height;
    bool byFlag;
    float aspect;  // width over height
    bool fits;
  };
  for (const Case& c : {Case{"none asked for", 0, 0, false, 9.0f / 16.0f, true}, Case{"left on a larger screen", 1500, 2400, false, 0.625f, true},
                        Case{"small enough", 300, 400, false, 0.75f, true}, Case{"the flag's", 600, 1000, true, 0.6f, false}}) {
    options.windowWidth = c.width;
    options.windowHeight = c.height;
    options.windowSizeByFlag = c.byFlag;
    options.frames = 1;
    auto app = Open();
    ASSERT_TRUE(app) << c.name;
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    ASSERT_LT(usable.h, 960) << "the offscreen display is smaller than the default window";
    Engine engine;
    app->Run(engine, std::nullopt);
    EXPECT_EQ(Screen::height() <= usable.h, c.fits) << c.name;
    if (c.width > 0 && (c.byFlag || c.height <= usable.h)) {
      EXPECT_EQ(Screen::height(), c.height) << c.name << ": kept";
    } else {
      EXPECT_GE(Screen::height(), usable.h * 8 / 10) << c.name << ": as large as there is room for";
    }
    EXPECT_NEAR(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()), c.aspect, 0.01f) << c.name;
  }
}

TEST_F(SdlApplicationTest, BlurPausesFramesUntilFocusReturnsAndClosingQuits) {
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  std::thread later([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  });
  std::string reason = app->Run(engine, std::nullopt);
  later.join();
  EXPECT_EQ(reason, "window closed");
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"blur", "focus", "quit"}));
  // The 0.3 s without focus passed in real time but not in the game's.
  EXPECT_LT(Time::unscaledTime, Time::realtimeSinceStartup - 0.25);
}

TEST_F(SdlApplicationTest, ScreenshotIsWrittenAfterTheLastFrame) {
  const TempFolder dir;
  const std::string path = (dir / "shot.png").string();
  options.screenshot = path;
  options.frames = 2;
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  EXPECT_EQ(app->Run(engine, std::nullopt), "frames");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(SdlApplicationTest, AWindowWiderThanTheGameShowsItsPictureBetweenBarsAndPointsIntoIt) {
  options.windowWidth = 400;
  options.windowHeight = 200;
  options.frames = 1;
  const TempFolder dir;
  options.screenshot = (dir / "bars.png").string();
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::white();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 200, 50, 0));
  app->Run(engine, std::nullopt);

  // A 3:4 picture, as on the widest device the game lays out for, in the middle.
  EXPECT_EQ(Screen::width(), 150);
  EXPECT_EQ(Screen::height(), 200);
  EXPECT_EQ(camera->aspect(), 0.75f);
  EXPECT_EQ(Input::mousePosition(), Vector3(75, 150, 0)) << "the window's middle is the picture's";
  RenderDevice* device = RenderDevice::Current();
  ASSERT_NE(device, nullptr);
  const struct {
    int x;
    bool picture;
  } columns[] = {{2, false}, {120, false}, {130, true}, {200, true}, {270, true}, {280, false}, {397, false}};
  for (const auto& c : columns) {
    const std::vector<uint8_t> rgba = device->ReadPixels(c.x, 100, 1, 1);
    ASSERT_EQ(rgba.size(), 4u);
    EXPECT_EQ(rgba[0], c.picture ? 255 : 0) << "column " << c.x;
  }
}

TEST_F(SdlApplicationTest, ReportHasEachRenderedFramesDrawCallsTrianglesAndCpuTime) {
  RunReport::Reset();
  EXPECT_TRUE(RunReport::RenderSummary().is_null()) << "no frame was rendered yet";
  options.frames = 3;
  auto app = Open();
  ASSERT_TRUE(app);
  Engine engine;
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->SetPosition({0, 0, -4});
  cam->AddComponent<Camera>();
  auto mesh = Primitives::Box();
  auto material = std::make_shared<Material>(Shader::Find("unlit"));
  for (float x : {-1.0f, 1.0f}) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({x, 0, 0});
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
  }
  app->Run(engine, std::nullopt);
  nlohmann::json render = RunReport::RenderSummary();
  ASSERT_FALSE(render.is_null());
  // Frames come at the display's pace, each drawing what the last of the three steps left.
  EXPECT_EQ(RunReport::Data()["frames"], 3);
  EXPECT_EQ(render["frames"], RunReport::Data()["drawnFrames"]);
  EXPECT_EQ(render["drawCalls"]["mean"], 3.0) << render.dump();  // the sky and the two boxes
  EXPECT_EQ(render["drawCalls"]["p99"], 3.0);
  EXPECT_EQ(render["triangles"]["mean"], 25.0);  // the sky's one and the boxes' twelve each
  EXPECT_GT(render["cpuTime"]["meanMs"].get<double>(), 0.0);
  EXPECT_GE(render["cpuTime"]["p99Ms"].get<double>(), render["cpuTime"]["meanMs"].get<double>());
  RunReport::Reset();
}
}  // namespace
