#pragma once
// A screen-space canvas: the root of a UI tree. A root canvas covers the whole screen and is
// scaled from a reference resolution, so its layout holds on any screen; its Transform is set so
// that world positions of UI elements are screen pixels (origin bottom left).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

class Graphic;
class RectTransform;
class Transform;

class Canvas final : public Behaviour {
 public:
  /// The screen the layout is authored for [Units: px, each > 0].
  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales by the width ratio, 1 by the height ratio, between them a logarithmic blend.
  float matchWidthOrHeight = 0.5f;
  /// Higher orders draw later, on top, and take hits first.
  int sortOrder = 0;

  /// Screen pixels per canvas unit for the current screen (that of the root canvas for a
  /// nested one).
  float scaleFactor() const;
  RectTransform* rectTransform() const;
  /// True when no parent has a rect transform: the canvas spans the screen.
  bool isRootCanvas() const;

  /// Fits a root canvas to the current screen size; cheap when nothing changed.
  void Refresh();

  /// One visible graphic with its rectangle and where that lands on the screen.
  struct Item {
    Graphic* graphic;
    Rect rect;           ///< local units, relative to the pivot
    Affine2D toScreen;   ///< local units to screen pixels
  };
  /// Appends every active and enabled graphic of this canvas in drawing order (depth first,
  /// parents before children, siblings in order), skipping nested canvases, which draw on their
  /// own. Brings positions up to date with the layout on the way.
  void Collect(std::vector<Item>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Follows changes of the screen size.
  void Update() override;

 private:
  void Visit(Transform* t, const Rect& parentRect, const Affine2D& parentToScreen, std::vector<Item>& out);

  RectTransform* rect_ = nullptr;
  int screenW_ = 0, screenH_ = 0;
  float fittedScale_ = 0.0f;
};
