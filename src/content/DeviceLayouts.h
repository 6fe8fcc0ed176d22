#pragma once
// The main scene's per-device layout overrides: the HUD is authored for an ordinary phone
// (9:16); a tall phone moves the top row below its notch, a tablet's shorter and wider canvas
// pulls the widgets in.
class ResolutionManager;
class Transform;

class DeviceLayouts {
 public:
  /// `feverBar` and `toastArea` are the widgets adjusted.
  static ResolutionManager* Build(Transform* feverBar, Transform* toastArea);
};
