#pragma once
// Per-device layout overrides of scale, size and position, applied once at start-up for the
// current screen shape (portrait: height over width).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Transform;

class ResolutionManager : public Behaviour {
 public:
  enum class Device { IPad, Iphone8, IphoneX };

  /// One override for one screen shape.
  struct Cihaz {
    Device device = Device::IPad;
    /// The target is a UI element: scale, size and position go to its rect transform.
    bool isRectTransform = false;
    bool setScale = true;
    /// Uniform scale; -1 takes scaleVec instead.
    float scaleMiktar = 0.0f;
    /// Explicit scale (3D target) or size in x, y (UI target).
    Vector3 scaleVec;
    bool setPosition = false;
    Vector3 position;
  };
  struct Item {
    Transform* tra = nullptr;
    std::vector<Cihaz> cihazs;
  };

  /// The first manager created.
  static ResolutionManager* instance;
  std::vector<Item> items;

  ~ResolutionManager() override;
  void Awake() override;

  /// Applies every override for the current screen shape, items and overrides in order.
  void Init();
  /// IPad up to a ratio of 1.34, Iphone8 up to 1.78, IphoneX above (and for a zero width).
  static Device GetDevice();
  /// The shape of a screen of that size [Units: px].
  static Device DeviceFor(int width, int height);
};
