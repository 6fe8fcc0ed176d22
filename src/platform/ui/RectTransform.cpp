/*
 * Places a UI element by keeping two records of its position in step: the Transform's local
 * position and the offset from a reference point in the parent's rectangle. Rectangles are not
 * stored; rect() works each one out from the parent's, up the hierarchy. The setters for anchors,
 * pivot and size run Resync with the old values, change the field, run it again and pass the new
 * rectangle down through ResyncChildren. The screen queries take the local rectangle through the
 * Transform's world matrix.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RectTransform* RectTransform::CreateAnchored(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& position,
                                             const Vector2& size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(Layers::UI);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* RectTransform::CreateStretched(const std::string& name, Transform* parent) {
  RectTransform* rt = CreateAnchored(name, parent, {0.5f, 0.5f}, Vector2::zero(), Vector2::zero());
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta(Vector2::zero());
  return rt;
}

void RectTransform::SetAnchorMin(const Vector2& v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  Rect parent = ParentRect();
  // Takes in a direct move of the Transform while the old anchors still apply; otherwise that move
  // would be measured from the new ones.
  Resync(parent);
  anchorMin_ = min;
  anchorMax_ = max;
  // Keeps the anchored position and moves the element: in a parent spanning x -100..100, offset 10
  // from anchor 0.5 is local 10, from anchor 0 it is -90.
  Resync(parent);
  ResyncChildren();
}

void RectTransform::SetPivot(const Vector2& v) {
  Rect parent = ParentRect();
  Resync(parent);
  pivot_ = v;
  // With stretched anchors the reference point follows the pivot, so the area stays put: in a
  // parent spanning -100..100 with no size delta, pivot x 0.5 to 0 turns local 0 with rectangle
  // -100..100 into local -100 with 0..200.
  Resync(parent);
  ResyncChildren();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  Rect parent = ParentRect();
  Resync(parent);
  sizeDelta_ = v;
  Resync(parent);
  ResyncChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = transform()->localPosition();
  Vector2 local(lp.x, lp.y);
  // The stored offset holds even when the parent was resized and Resync has not run yet; measuring
  // then would give another number.
  if (synced_ && writtenParent_ == transform()->parent() && local == writtenPosition_) return anchoredPosition_;
  Vector2 ref = AnchorReference(ParentRect());
  return Vector2(local.x - ref.x, local.y - ref.y);
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  Vector2 ref = AnchorReference(ParentRect());
  anchoredPosition_ = v;
  Vector3 lp = transform()->localPosition();
  writtenPosition_ = Vector2(ref.x + v.x, ref.y + v.y);
  writtenParent_ = transform()->parent();
  synced_ = true;
  transform()->SetLocalPosition(Vector3(writtenPosition_.x, writtenPosition_.y, lp.z));
}

Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(const Vector3& s) { transform()->SetLocalScale(s); }

Rect RectTransform::RectIn(const Rect& parent) const {
  // Equal anchors leave sizeDelta_ as the size; anchors 0 and 1 in a parent 1080 wide with a delta
  // of -40 give 1040.
  float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  float ax0 = parent.x + parent.width * anchorMin_.x, ax1 = parent.x + parent.width * anchorMax_.x;
  float ay0 = parent.y + parent.height * anchorMin_.y, ay1 = parent.y + parent.height * anchorMax_.y;
  return {ax0 + (ax1 - ax0) * pivot_.x, ay0 + (ay1 - ay0) * pivot_.y};
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::Resync(const Rect& parent) {
  Transform* t = transform();
  Vector3 lp = t->localPosition();
  Vector2 local(lp.x, lp.y);
  Vector2 ref = AnchorReference(parent);
  // After an outside move or a new parent the local position is the truth and the offset is
  // derived; otherwise the offset is, and the local position is rewritten from it.
  if (!synced_ || writtenParent_ != t->parent() || local != writtenPosition_) {
    anchoredPosition_ = Vector2(local.x - ref.x, local.y - ref.y);
    writtenPosition_ = local;
  } else {
    Vector2 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y);
    if (want != local) t->SetLocalPosition(Vector3(want.x, want.y, lp.z));
    writtenPosition_ = want;
  }
  writtenParent_ = t->parent();
  synced_ = true;
  return RectIn(parent);
}

void RectTransform::ResyncChildren() {
  Rect own = rect();
  for (Transform* child : transform()->children()) {
    // A child without a rect transform ends its branch: elements below it take a default Rect as
    // parent, not this one.
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
      rt->Resync(own);
      rt->ResyncChildren();
    }
  }
}

Affine2D RectTransform::localToScreen() const { return Affine2D::FromMatrix(transform()->localToWorldMatrix()); }

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2D m = localToScreen();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMax(), r.yMin()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMin(), r.yMax()});
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenToLocal(const Vector2& screenPoint, Vector2& local) const {
  return localToScreen().Invert(screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  // Tested in local space, so a rotated element is hit by its own shape and not by its bounding
  // box.
  return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}
