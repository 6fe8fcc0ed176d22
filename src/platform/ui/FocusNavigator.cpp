#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiRegistry.h"

namespace {
// How far the stick must be pushed for a step, and how near its centre it must come back
// before the next [Range: 0..1 beyond the dead zone].
constexpr float kStickFlick = 0.5f;
constexpr float kStickRest = 0.25f;
// How far the ring stands out of the button's edge [Units: the button's local units].
constexpr float kRingMargin = 26.0f;
// The ring pulses between these, once a period [Units: s of real time].
// Cyan and white, unlike the game's gold selection frames and coins.
const Color kRingCyan = Color::FromBytes(0, 225, 255);
const Color kRingWhite = Color::white();
constexpr double kPulsePeriod = 1.0;
// Outside the cone of the way asked, off-axis distance counts this much more than distance along it.
constexpr float kOffAxisWeight = 2.0f;

Vector2 Centre(const Button* b) { return b->gameObject()->GetComponent<RectTransform>()->screenRect().center(); }

bool AnyTouchBegan() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  }
  return false;
}

// The keys a frame's answer took: they are used up, so nothing else answers them too.
struct Taken {
  std::vector<KeyCode> keys;
  bool Down(KeyCode k) {
    if (!Input::GetKeyDown(k)) return false;
    keys.push_back(k);
    return true;
  }
  bool AnyDown(std::initializer_list<KeyCode> ks) {
    bool any = false;
    for (KeyCode k : ks) any = Down(k) || any;
    return any;
  }
  void UseAll() const {
    for (KeyCode k : keys) Input::UseKeyDown(k);
  }
};
}  // namespace

std::vector<Button*> FocusNavigator::Reachable() {
  std::vector<Button*> out;
  UiRegistry* registry = UiRegistry::Find();
  if (!registry) return out;
  // Every graphic of every canvas, the one a press meets first first, as a press finds them.
  std::vector<Canvas::Item> items, canvasItems;
  std::vector<size_t> canvasStart;
  std::vector<Canvas*> canvases = registry->CanvasesInDrawOrder();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    canvasItems.clear();
    (*c)->Collect(canvasItems);
    canvasStart.push_back(items.size());
    items.insert(items.end(), canvasItems.rbegin(), canvasItems.rend());
  }
  canvasStart.push_back(items.size());
  auto topmostAt = [&items](const Vector2& p) -> GameObject* {
    for (const Canvas::Item& it : items) {
      Vector2 local;
      if (it.graphic->raycastTarget && it.toScreen.Invert(p, local) && it.rect.Contains(local)) return it.graphic->gameObject();
    }
    return nullptr;
  };
  for (size_t c = 0; c + 1 < canvasStart.size(); ++c) {
    const size_t first = out.size();
    for (size_t i = canvasStart[c]; i < canvasStart[c + 1]; ++i) {
      auto* b = items[i].graphic->gameObject()->GetComponent<Button>();
      if (!b || !b->isActiveAndEnabled() || !b->interactable || std::find(out.begin(), out.end(), b) != out.end()) continue;
      if (EventSystem::ButtonAt(topmostAt(Centre(b))) == b) out.push_back(b);
    }
    // Reading order: rows from the top, each from the left.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const Button* a, const Button* b) {
      const Vector2 ca = Centre(a), cb = Centre(b);
      const float ya = std::round(ca.y), yb = std::round(cb.y);
      return ya != yb ? ya > yb : ca.x < cb.x;
    });
  }
  return out;
}

Vector2 FocusNavigator::AskedDirection(bool runKeys, std::vector<KeyCode>& taken) {
  Vector2 asked = Vector2::zero();
  auto key = [&](KeyCode k, Vector2 d) {
    if (!Input::GetKeyDown(k)) return;
    taken.push_back(k);
    asked = d;
  };
  key(KeyCode::Up, {0, 1});
  key(KeyCode::PadUp, {0, 1});
  key(KeyCode::Down, {0, -1});
  key(KeyCode::PadDown, {0, -1});
  key(KeyCode::PadLeft, {-1, 0});
  key(KeyCode::PadRight, {1, 0});
  // Left and right start the run and steer it: the run's, until the focus shows.
  if (!runKeys) {
    key(KeyCode::Left, {-1, 0});
    key(KeyCode::Right, {1, 0});
  }
  const float sx = Input::GetStickX(), sy = Input::GetStickY();
  const float push = std::max(std::abs(sx), std::abs(sy));
  if (stickLatched_ && push < kStickRest) stickLatched_ = false;
  if (!stickLatched_ && push >= kStickFlick) {
    const bool across = std::abs(sx) > std::abs(sy);
    if (!across) asked = Vector2(0, std::copysign(1.0f, sy));
    else if (!runKeys) asked = Vector2(std::copysign(1.0f, sx), 0);
    // A push across that steers is the run's, and is not a step later either.
    stickLatched_ = true;
  }
  return asked;
}

void FocusNavigator::Update() {
  if (Input::GetMouseButtonDown(0) || AnyTouchBegan()) shown_ = false;
  const bool runKeys = runTakesKeys && runTakesKeys() && !(Engine::HasCurrent() && Engine::Current().paused());
  // Until the focus shows, the run's keys are the run's.
  const bool runsKeys = runKeys && !ringShown();
  Taken taken;
  const bool back = taken.AnyDown({KeyCode::Escape, KeyCode::PadB, KeyCode::PadBack});
  const bool tab = taken.Down(KeyCode::Tab);
  bool press = taken.AnyDown({KeyCode::Return, KeyCode::Space});
  if (!runsKeys) press = taken.Down(KeyCode::PadA) || press;
  const Vector2 direction = AskedDirection(runsKeys, taken.keys);
  const bool moves = direction != Vector2::zero();
  if (!shown_ && !back && !tab && !press && !moves) return;

  const std::vector<Button*> buttons = Reachable();
  if (Button* f = focus_.get(); f && std::find(buttons.begin(), buttons.end(), f) == buttons.end()) {
    focus_ = nullptr;
    // Gone with its screen: back in front of the run, the focus waits to be asked for again.
    if (runKeys) shown_ = false;
  }
  if (buttons.empty()) {
    shown_ = false;
    return;
  }
  if (!focus_) focus_ = buttons.front();
  if (back) {
    if (Back(buttons)) {
      taken.UseAll();
    } else if (shown_) {
      shown_ = false;
      taken.UseAll();
    }
    return;
  }
  if (!tab && !press && !moves) return;
  taken.UseAll();
  // The first key shows where the focus is; the next ones move it or press.
  if (!shown_) {
    shown_ = true;
    return;
  }
  if (tab) Step(buttons, Input::GetKey(KeyCode::Shift) ? -1 : 1);
  else if (moves) Move(buttons, direction);
  else if (Button* f = focus_.get()) f->Click();
}

void FocusNavigator::Step(const std::vector<Button*>& buttons, int by) {
  const auto at = std::find(buttons.begin(), buttons.end(), focus_.get());
  const int n = static_cast<int>(buttons.size());
  const int i = at == buttons.end() ? 0 : static_cast<int>(at - buttons.begin());
  focus_ = buttons[static_cast<size_t>(((i + by) % n + n) % n)];
}

void FocusNavigator::Move(const std::vector<Button*>& buttons, const Vector2& direction) {
  // The nearest within 45 degrees of the way asked; failing that, the best lined up of those
  // further round.
  const Vector2 from = Centre(focus_.get());
  Button* best = nullptr;
  bool bestInCone = false;
  float bestScore = 0.0f;
  for (Button* b : buttons) {
    if (b == focus_.get()) continue;
    const Vector2 c = Centre(b);
    const glm::vec2 d(c.x - from.x, c.y - from.y);
    const float along = d.x * direction.x + d.y * direction.y;
    if (along < 1.0f) continue;  // not that way
    const float offAxis = std::abs(d.x * direction.y - d.y * direction.x);
    const bool inCone = offAxis <= along;
    const float score = inCone ? glm::length(d) : along + kOffAxisWeight * offAxis;
    if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = b;
      bestInCone = inCone;
      bestScore = score;
    }
  }
  if (best) focus_ = best;
}

bool FocusNavigator::Back(const std::vector<Button*>& buttons) {
  for (Button* b : buttons) {
    if (!b->cancel) continue;
    b->Click();
    return true;
  }
  return false;
}

void FocusNavigator::LateUpdate() {
  Button* f = focus_.get();
  if (!shown_ || !f) {
    if (GameObject* r = ring_.get()) r->SetActive(false);
    return;
  }
  if (!ring_) {
    RectTransform* rt = RectTransform::CreateStretched("FocusRing", f->transform());
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = Sprites::Get("focus");
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    ring_ = rt->gameObject();
  }
  Transform* t = ring_->transform();
  if (t->parent() != f->transform()) t->SetParent(f->transform(), false);
  // Over the button's own caption and icons.
  t->SetAsLastSibling();
  auto* rt = ring_->GetComponent<RectTransform>();
  rt->SetAnchoredPosition(Vector2::zero());
  rt->SetSizeDelta({2.0f * kRingMargin, 2.0f * kRingMargin});
  const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(Time::unscaledTime * 2.0 * Mathf::PI / kPulsePeriod));
  ring_->GetComponent<Image>()->color = Color::Lerp(kRingCyan, kRingWhite, wave * 0.7f);
  ring_->SetActive(true);
}
