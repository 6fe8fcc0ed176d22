#pragma once
// The layout of a UI element inside its parent's rectangle. The element's pivot sits at the
// Transform's local position; the anchored position is that position measured from the anchor
// reference point, and stays put when the parent's rectangle changes. Units are canvas units
// (pixels of the 1080 x 1920 reference screen) unless a name says screen.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

class Transform;

class RectTransform final : public Component {
 public:
  /// A new UI object under `parent`, anchored at one point of it, its pivot `position` from
  /// that point, of `size`.
  static RectTransform* CreateAnchored(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& position,
                                       const Vector2& size);
  /// A new UI object under `parent` that fills its rectangle, whatever its size.
  static RectTransform* CreateStretched(const std::string& name, Transform* parent);

  /// Corners of the anchor box in the parent's rectangle [Limit: 0..1 each, min <= max].
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  /// The point of the own rectangle that sits at the local position [0..1 of the size].
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  /// The size minus the anchor box's size.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  /// The pivot measured from the anchor reference point (the point of the anchor box at the
  /// pivot's fractions). Until first set it follows the Transform's local position.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  Vector3 localScale() const;
  void SetLocalScale(const Vector3& s);

  /// The own rectangle in local units, relative to the pivot.
  Rect rect() const;
  /// The bounding box of the four corners on the screen [Units: px, origin bottom left].
  Rect screenRect() const;
  /// Corners on the screen, counter-clockwise from the lower left [Units: px].
  void GetScreenCorners(Vector2 out[4]) const;
  /// Local units to screen pixels.
  Affine2D localToScreen() const;
  /// The point in the own local plane (relative to the pivot) under a screen point; false
  /// when the element is scaled to nothing.
  bool ScreenToLocal(const Vector2& screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;

  /// The parent's rect transform, or nullptr at a root.
  RectTransform* parentRect() const;

  /// Applies the parent's rectangle `parent` to the local position: keeps the anchored position
  /// when the parent changed size, and adopts the local position when something else moved it
  /// or the element was re-parented. Returns the own rectangle. Called by the layout walk; the
  /// setters call it for their subtree.
  Rect Resync(const Rect& parent);
  /// Resync of every rect transform below this one, top down.
  void ResyncChildren();

 private:
  Rect RectIn(const Rect& parent) const;
  Vector2 AnchorReference(const Rect& parent) const;
  Rect ParentRect() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_;
  // The local position this component last wrote, and under which parent; a difference means
  // someone moved the Transform directly or re-parented it.
  Vector2 writtenPosition_;
  const Transform* writtenParent_ = nullptr;
  bool synced_ = false;
};
