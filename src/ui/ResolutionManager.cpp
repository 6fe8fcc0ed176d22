/*
 * Sorts the screen into one of three shapes by its height-to-width ratio and applies the overrides
 * listed for that shape. Init walks the items in order and passes each matching override to Apply,
 * which writes to the rect transform or the plain transform.
 */
#include "ui/ResolutionManager.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

ResolutionManager* ResolutionManager::instance = nullptr;

namespace {
void Apply(Transform* tra, const ResolutionManager::Cihaz& c) {
  RectTransform* rect = tra->gameObject()->GetComponent<RectTransform>();
  // Checked before anything is changed, so the UI branches below can use rect without testing it.
  if (c.isRectTransform && !rect) {
    Log::Error("Layout override for '" + tra->gameObject()->name() + "' is marked as UI but the object has no rect transform; skipped.");
    return;
  }
  if (c.setScale) {
    if (c.scaleMiktar != -1.0f) {
      const Vector3 uniform = Vector3::one() * c.scaleMiktar;
      if (c.isRectTransform) rect->SetLocalScale(uniform);
      else tra->SetLocalScale(uniform);
    } else if (c.isRectTransform) {
      rect->SetSizeDelta({c.scaleVec.x, c.scaleVec.y});
    } else {
      tra->SetLocalScale(c.scaleVec);
    }
  }
  if (c.setPosition && !c.isRectTransform) {
    tra->SetLocalPosition(c.position);
  } else if (rect) {
    rect->SetAnchoredPosition({c.position.x, c.position.y});
  }
  // A 3D target without a position to set keeps its own.
}
}  // namespace

ResolutionManager::~ResolutionManager() {
  if (instance == this) instance = nullptr;
}

void ResolutionManager::Awake() {
  if (!instance) instance = this;
}

void ResolutionManager::Init() {
  const Device device = GetDevice();
  for (const Item& item : items) {
    if (!item.tra) {
      Log::Warning("Layout override item without a target; skipped.");
      continue;
    }
    for (const Cihaz& c : item.cihazs) {
      // The loop goes on after a match: with two overrides for one shape, the later one wins where
      // they overlap.
      if (c.device == device) Apply(item.tra, c);
    }
  }
}

ResolutionManager::Device ResolutionManager::GetDevice() { return DeviceFor(Screen::width(), Screen::height()); }

ResolutionManager::Device ResolutionManager::DeviceFor(int width, int height) {
  // Infinity fails both limits, so a zero width ends as IphoneX. 2048 by 1536 gives 1.333, IPad;
  // 1920 by 1080 gives 1.778, Iphone8.
  const float r = width == 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(height) / static_cast<float>(width);
  if (r <= 1.34f) return Device::IPad;
  if (r <= 1.78f) return Device::Iphone8;
  return Device::IphoneX;
}
