/*
 * Logs three reference points of the screen once, then on each frame projects the watched
 * positions through the main camera and matches each object's active state to the result.
 */
#include "ui/ScreenTest.h"

#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {
void LogVector(const char* label, const Vector3& v) {
  std::ostringstream line;
  line << label << v;
  Log::Info(line.str());
}
}  // namespace

void ScreenTest::Start() {
  const int w = Screen::width(), h = Screen::height();
  Camera* camera = Camera::main();
  const float z = camera ? camera->transform()->position().z : 0.0f;
  screenCenter = Vector3(static_cast<float>(w / 2), static_cast<float>(h / 2), z);
  screenHeight = Vector3(static_cast<float>(w / 2), static_cast<float>(h), z);
  screenWidth = Vector3(static_cast<float>(w), static_cast<float>(h / 2), z);
  LogVector("screenCenter ", screenCenter);
  LogVector("screenHeight ", screenHeight);
  LogVector("screenWidth ", screenWidth);
}

void ScreenTest::Update() {
  Camera* camera = Camera::main();
  // Without a main camera nothing can be projected, and the objects keep their last state.
  if (!camera) return;
  const float halfW = static_cast<float>(Screen::width() / 2), halfH = static_cast<float>(Screen::height() / 2);
  for (Transform* t : transforms) {
    if (!t) continue;
    const Vector3 p = camera->WorldToScreenPoint(t->position());
    // Distance from the centre against half the size: at a width of 1080, x from 0 to 1080 passes.
    const bool onScreen = std::abs(p.x - halfW) <= halfW && std::abs(p.y - halfH) <= halfH;
    // SetActive is called only on a change, not every frame.
    if (t->gameObject()->activeSelf() != onScreen) t->gameObject()->SetActive(onScreen);
  }
}
