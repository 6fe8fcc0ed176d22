#include "content/DeviceLayouts.h"

#include "platform/core/GameObject.h"
#include "ui/ResolutionManager.h"

namespace {
using Device = ResolutionManager::Device;

// A UI override that scales uniformly and places the widget at an anchored position.
ResolutionManager::Cihaz Place(Device device, float scale, float x, float y) {
  ResolutionManager::Cihaz c;
  c.device = device;
  c.isRectTransform = true;
  c.scaleMiktar = scale;
  c.position = Vector3(x, y, 0.0f);
  return c;
}
}  // namespace

ResolutionManager* DeviceLayouts::Build(Transform* feverBar, Transform* toastArea) {
  auto* manager = GameObject::Create("ResolutionManager")->AddComponent<ResolutionManager>();
  manager->items = {
      {feverBar, {Place(Device::IphoneX, 1.0f, 0.0f, -380.0f), Place(Device::IPad, 0.9f, 0.0f, -250.0f)}},
      {toastArea, {Place(Device::IphoneX, 0.9f, 0.0f, 520.0f), Place(Device::IPad, 0.9f, 0.0f, 400.0f)}},
  };
  return manager;
}
