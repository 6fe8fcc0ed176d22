#pragma once
// A fresh engine with one screen-space canvas and an event system on a 1080 x 1920 screen, and
// helpers to build widgets and drive the pointer through frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiFixture() {
    Input::Reset();
    Screen::SetSize(1080, 1920);
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    engine.RunFrame(kFrame);
  }
  ~UiFixture() override { Input::Reset(); }

  /// An image of `size` canvas units whose centre sits `pos` from its parent's centre.
  Image* AddImage(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go->AddComponent<Image>();
  }
  Button* AddButton(const std::string& name, Vector2 pos, Vector2 size, int* clicks) {
    Image* image = AddImage(name, pos, size);
    auto* b = image->gameObject()->AddComponent<Button>();
    b->onClick.push_back([clicks] { ++*clicks; });
    return b;
  }

  /// Screen pixels of a point given in canvas units from the screen's centre.
  Vector2 ToScreen(Vector2 canvasPoint) const {
    float s = canvas->scaleFactor();
    return {::Screen::width() * 0.5f + canvasPoint.x * s, ::Screen::height() * 0.5f + canvasPoint.y * s};
  }

  void Press(Vector2 px) {
    Input::BeginFrame();
    Input::PointerDown(px.x, px.y);
    engine.RunFrame(kFrame);
  }
  void Move(Vector2 px) {
    Input::BeginFrame();
    Input::PointerMove(px.x, px.y);
    engine.RunFrame(kFrame);
  }
  void Release(Vector2 px) {
    Input::BeginFrame();
    Input::PointerUp(px.x, px.y);
    engine.RunFrame(kFrame);
  }
  void Tap(Vector2 px) {
    Press(px);
    Release(px);
  }
  void PointAt(Vector2 px) { Input::PointerMove(px.x, px.y); }

  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};
