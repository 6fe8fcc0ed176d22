#include "content/DeviceLayouts.h"

#include "content/course/FeverBarPrefab.h"

#include "platform/core/GameObject.h"
#include "ui/ResolutionManager.h"

namespace {
using Device = ResolutionManager::Device;

// A UI override that places the widget at an anchored position.
ResolutionManager::Cihaz Move(Device device, float x, float y) {
  ResolutionManager::Cihaz c;
  c.device = device;
  c.isRectTransform = true;
  c.setScale = false;
  c.position = Vector3(x, y, 0.0f);
  return c;
}
// The same, scaling the widget uniformly as well.
ResolutionManager::Cihaz Place(Device device, float scale, float x, float y) {
  ResolutionManager::Cihaz c = Move(device, x, y);
  c.setScale = true;
  c.scaleMiktar = scale;
  return c;
}
}  // namespace

ResolutionManager* DeviceLayouts::Build(Transform* feverBar, Transform* toastArea) {
  auto* manager = GameObject::Create("ResolutionManager")->AddComponent<ResolutionManager>();
  // The fever bar's animator owns its scale, so only its place changes.
  manager->items = {
      {feverBar, {Move(Device::IphoneX, FeverBarPrefab::kLeftX, -380.0f), Move(Device::IPad, FeverBarPrefab::kLeftX, -250.0f)}},
      {toastArea, {Place(Device::IphoneX, 0.9f, 0.0f, 520.0f), Place(Device::IPad, 0.9f, 0.0f, 400.0f)}},
  };
  return manager;
}
