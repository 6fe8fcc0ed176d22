// Watched objects go off while their screen point is off the screen and on again when it is
// back; the edges are on the screen.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ui/ScreenTest.h"

TEST(ScreenTestTest, AnObjectOnTheEdgeStaysOnAndOnePixelBeyondGoesOff) {
  Engine engine;
  Screen::SetSize(100, 200);
  // One metre a pixel: the screen's centre (50, 100) looks at the world's origin.
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 100.0f;
  eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  Transform* watched = GameObject::Create("Watched")->transform();
  auto* test = GameObject::Create("ScreenTest")->AddComponent<ScreenTest>();
  test->transforms = {watched};

  struct Case {
    Vector3 at;
    bool on;
  };
  for (Case c : {Case{{50.0f, 0.0f, 0.0f}, true}, Case{{51.0f, 0.0f, 0.0f}, false}, Case{{0.0f, 100.0f, 0.0f}, true},
                 Case{{0.0f, -101.0f, 0.0f}, false}, Case{{-50.0f, -100.0f, 0.0f}, true}}) {
    watched->SetPosition(c.at);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(watched->gameObject()->activeSelf(), c.on) << c.at;
  }
  EXPECT_EQ(test->screenCenter, Vector3(50.0f, 100.0f, -10.0f));
  EXPECT_EQ(test->screenWidth, Vector3(100.0f, 100.0f, -10.0f));
  Screen::SetSize(1080, 1920);
}
