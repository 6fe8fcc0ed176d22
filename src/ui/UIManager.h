#pragma once
// The game's main UI manager, a scene singleton of the main scene. It holds the HUD's widgets so
// that the level's objects find them through the singleton: for now the fever rush bar's.
#include "framework/Singleton.h"

class Animator;
class Image;
struct Sprite;

class UIManager : public Singleton::Singleton<UIManager> {
 public:
  ~UIManager() override;

  /// The fever rush bar's controller, with the states "Idle", "Action" and "Hide".
  Animator* feverBarParentAnimator = nullptr;
  /// The bar's fill [fillAmount 0..1].
  Image* image_feverRushbarFront = nullptr;
  /// The bar's icon.
  Image* image_feverRushbarIcon = nullptr;
  /// The icon once the bar has fired, and before.
  const Sprite* image_feverIconActive = nullptr;
  const Sprite* image_feverIconPassive = nullptr;
};
