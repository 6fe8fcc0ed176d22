#pragma once
// The base of everything the UI draws (images, texts): a colour, whether it takes pointer hits,
// and the triangles it adds to the frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

class RectTransform;
class UiMesh;

class Graphic : public Behaviour {
 public:
  /// Multiplies the picture; alpha 0 draws nothing but still takes hits.
  Color color = Color::white();
  /// Whether pointer hits stop at this graphic.
  bool raycastTarget = true;
  /// A second multiplier owned by the widget that drives this graphic (a button's pressed or
  /// disabled state), so the authored colour is left alone.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  /// color times tint.
  Color drawColor() const;

  /// Appends this graphic's triangles for `rect` (local units) placed by `toScreen`.
  virtual void Populate(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen) = 0;

  /// Gives the object a rect transform when it has none yet.
  void Awake() override;
};
