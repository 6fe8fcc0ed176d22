/*
 * Fits a root canvas to the screen and flattens its object tree into a list of items to draw.
 * Collect refreshes the fit, adds the canvas's own graphic, then lets Visit walk the children
 * depth first, so a parent comes before its children in the list. Rectangles and screen maps are
 * handed down the walk, each child's being worked out from its parent's.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace {
// Scales and rotates the two axes, then drops z. A turn of 60 degrees about y therefore leaves the
// x axis at half its length, as cos 60 is 0.5.
Affine2D LocalAffine(const Transform* t) {
  Quaternion q = t->localRotation();
  Vector3 s = t->localScale();
  Vector3 p = t->localPosition();
  Vector3 ax = q * Vector3(s.x, 0.0f, 0.0f);
  Vector3 ay = q * Vector3(0.0f, s.y, 0.0f);
  Affine2D a;
  a.x = Vector2(ax.x, ax.y);
  a.y = Vector2(ay.x, ay.y);
  a.t = Vector2(p.x, p.y);
  return a;
}
// What the walk needs of one object, found in one pass. The UI classes are final, so an exact
// type test finds them; it is much cheaper than a cast that fails on every other component.
struct Parts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  bool canvas = false;
};
Parts Scan(const GameObject* go) {
  Parts parts;
  for (const auto& c : go->components()) {
    if (c->IsDestroying()) continue;
    const Component& component = *c;
    const std::type_info& type = typeid(component);
    if (type == typeid(Transform) || type == typeid(Button)) continue;
    if (type == typeid(RectTransform)) {
      parts.rect = static_cast<RectTransform*>(c.get());
    } else if (type == typeid(Image) || type == typeid(Text)) {
      // The first graphic on the object wins; later ones are not drawn.
      if (!parts.graphic) parts.graphic = static_cast<Graphic*>(c.get());
    } else if (type == typeid(Canvas)) {
      parts.canvas = true;
    } else if (!parts.graphic) {
      parts.graphic = dynamic_cast<Graphic*>(c.get());  // a graphic of another kind
    }
  }
  return parts;
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
  // The search covers calls made before Awake has filled rect_.
  return rect_ ? rect_ : gameObject()->GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
  Transform* p = transform()->parent();
  // What counts is a RectTransform on the parent, not a canvas further up.
  return !p || !p->gameObject()->GetComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    // No early exit: the topmost canvas is found last and its settings win.
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  float w = static_cast<float>(std::max(Screen::width(), 1));
  float h = static_cast<float>(std::max(Screen::height(), 1));
  float logW = std::log2(w / std::max(root->referenceResolution.x, 1.0f));
  float logH = std::log2(h / std::max(root->referenceResolution.y, 1.0f));
  // Blending logarithms treats doubling and halving as equal and opposite. With a width ratio of
  // 2, a height ratio of 0.5 and a match of 0.5, the logs 1 and -1 give 0, a factor of 1, where a
  // plain average would give 1.25.
  return std::exp2(logW + (logH - logW) * Mathf::Clamp01(root->matchWidthOrHeight));
}

void Canvas::Awake() {
  rect_ = gameObject()->GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiRegistry::Get().Add(this);
  Refresh();
}

void Canvas::OnDisable() {
  if (UiRegistry* r = UiRegistry::Find()) r->Remove(this);
}

void Canvas::Update() { Refresh(); }

void Canvas::Refresh() {
  if (!rect_ || !isRootCanvas()) return;
  int w = Screen::width(), h = Screen::height();
  float s = scaleFactor();
  Transform* t = transform();
  // Rotation and scale are put right before the early return, so a change made elsewhere is undone
  // even when the screen size is the same.
  if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
  if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale(Vector3(s, s, s));
  if (w == screenW_ && h == screenH_ && s == fittedScale_) return;
  screenW_ = w;
  screenH_ = h;
  fittedScale_ = s;
  rect_->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
  rect_->SetPivot(Vector2(0.5f, 0.5f));
  rect_->SetAnchoredPosition(Vector2(w * 0.5f, h * 0.5f));
  // The size is in canvas units: a 1920 pixel width at scale 2 becomes 960, which the scale turns
  // back into 1920.
  rect_->SetSizeDelta(Vector2(w / s, h / s));
}

void Canvas::Collect(std::vector<Item>& out) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Must come before the rectangle and map are read, or they could describe the previous screen
  // size.
  Refresh();
  Rect own = rt->rect();
  Affine2D toScreen = rt->localToScreen();
  if (auto* g = gameObject()->GetComponent<Graphic>(); g && g->enabled()) out.push_back({g, own, toScreen});
  Visit(transform(), own, toScreen, out);
}

void Canvas::Visit(Transform* t, const Rect& parentRect, const Affine2D& parentToScreen, std::vector<Item>& out) {
  for (Transform* child : t->children()) {
    GameObject* go = child->gameObject();
    // Skipping an object skips its whole subtree, as does the test for a missing RectTransform
    // below.
    if (!go->activeSelf() || go->IsDestroying()) continue;
    Parts parts = Scan(go);
    if (parts.canvas || !parts.rect) continue;  // a nested canvas draws by its own sort order
    Rect own = parts.rect->Resync(parentRect);
    // The child's map is applied first, then the parent's.
    Affine2D toScreen = parentToScreen * LocalAffine(child);
    if (parts.graphic && parts.graphic->enabled()) out.push_back({parts.graphic, own, toScreen});
    // Runs even when this object's graphic is disabled, so its children are still drawn.
    Visit(child, own, toScreen, out);
  }
}
