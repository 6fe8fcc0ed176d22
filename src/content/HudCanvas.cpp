#include "content/HudCanvas.h"

#include "content/course/FeverBarPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/UIManager.h"

UIManager* HudCanvas::Build() {
  GameObject* root = GameObject::Create("HUD");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>();
  auto* ui = root->AddComponent<UIManager>();
  FeverBarPrefab::Build(root->transform()).AssignTo(*ui);
  return ui;
}
