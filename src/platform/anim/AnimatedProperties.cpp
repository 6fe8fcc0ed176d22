/*
 * Turns clip curves into numbered channels and blends the values sampled into them before touching
 * the scene. BindClip resolves a clip's curves and returns their channel numbers, which the caller
 * keeps and passes to Sample with the same clip. Sample adds weighted values to the channels, and
 * Apply divides by the total weight, writes the results and clears the marks for the next frame.
 * Clips that drive the same property of the same object share one channel, which is what lets them
 * blend or override each other.
 */
#include "platform/anim/AnimatedProperties.h"

#include "platform/core/Log.h"

namespace {
// The axis of "<prefix>.x|y|z", or -1.
int AxisOf(const std::string& property, const std::string& prefix) {
  // The name must be exactly two characters longer than the prefix: "localScale.x" gives 0, while
  // "localScale.xy" fails on length.
  if (property.size() != prefix.size() + 2 || property.compare(0, prefix.size(), prefix) != 0) return -1;
  if (property[prefix.size()] != '.') return -1;
  switch (property.back()) {
    case 'x': return 0;
    case 'y': return 1;
    case 'z': return 2;
    default: return -1;
  }
}
}  // namespace

std::vector<int> AnimatedProperties::BindClip(GameObject& root, const AnimationClip& clip, const std::string& owner) {
  std::vector<int> out;
  out.reserve(clip.curves().size());
  for (const auto& b : clip.curves()) {
    Transform* t = b.path.empty() ? root.transform() : root.transform()->Find(b.path);
    int channel = t ? Bind(*t->gameObject(), b.property) : -1;
    if (channel < 0) {
      Log::Warning(owner + ": clip '" + clip.name + "' has no target for '" + b.path + "' " + b.property + ".");
    }
    // The -1 is stored too, keeping the result parallel to the clip's curves; Sample pairs them by
    // index.
    out.push_back(channel);
  }
  return out;
}

int AnimatedProperties::Bind(GameObject& target, const std::string& property) {
  auto key = std::make_pair(static_cast<const GameObject*>(&target), property);
  if (auto it = index_.find(key); it != index_.end()) return it->second;

  Channel c;
  Transform* t = target.transform();
  if (property == "m_IsActive") {
    c.kind = Kind::Active;
    c.target = &target;
  } else if (int axis = AxisOf(property, "localPosition"); axis >= 0) {
    c = {Kind::Position, axis, t};
  } else if (int axis = AxisOf(property, "localScale"); axis >= 0) {
    c = {Kind::Scale, axis, t};
  } else if (int axis = AxisOf(property, "localEulerAngles"); axis >= 0) {
    c = {Kind::Euler, axis, t};
    c.eulerGroup = EulerGroupOf(*t);
  } else {
    AnimationBindings::Resolved r = AnimationBindings::Resolve(target, property);
    // A failed lookup is not remembered, so a later bind of the same property searches again.
    if (!r.component) return -1;
    c.kind = Kind::Setter;
    c.target = r.component;
    c.setter = r.setter;
  }
  channels_.push_back(std::move(c));
  int index = static_cast<int>(channels_.size()) - 1;
  index_.emplace(std::move(key), index);
  return index;
}

// Finds or creates the group shared by a transform's three angle channels. The angles are read
// once, at creation: if clips drive just y, later writes reuse the x and z captured here.
int AnimatedProperties::EulerGroupOf(Transform& t) {
  for (size_t i = 0; i < eulerGroups_.size(); ++i) {
    if (eulerGroups_[i].transform.get() == &t) return static_cast<int>(i);
  }
  eulerGroups_.push_back({&t, t.localEulerAngles(), false});
  return static_cast<int>(eulerGroups_.size()) - 1;
}

void AnimatedProperties::Sample(const AnimationClip& clip, const std::vector<int>& channels, float time, float weight,
                                int layer) {
  const auto& curves = clip.curves();
  for (size_t i = 0; i < curves.size() && i < channels.size(); ++i) {
    if (channels[i] < 0) continue;
    Channel& c = channels_[static_cast<size_t>(channels[i])];
    // The first sample of a frame, or one from a different layer, restarts the sum. In layer 0,
    // value 2 at weight 0.25 and 6 at 0.75 give 5; a following sample of 10 in layer 1 discards
    // that and gives 10. Samples of one layer must therefore come together, with higher-priority
    // layers last.
    if (!c.touched || c.layer != layer) {
      c.sum = 0.0;
      c.weight = 0.0;
      c.layer = layer;
      c.touched = true;
    }
    c.sum += static_cast<double>(curves[i].curve.Evaluate(time)) * weight;
    c.weight += weight;
  }
}

void AnimatedProperties::Apply() {
  for (auto& c : channels_) {
    if (!c.touched) continue;
    // Cleared before the skip below, so a channel with no weight or a destroyed target does not
    // carry its old sum into the next frame.
    c.touched = false;
    if (c.weight <= 0.0 || !c.target) continue;
    Write(c, static_cast<float>(c.sum / c.weight));
  }
  // Runs after the channel loop, when the driven axes of a group have their new values, so a
  // rotation is set once instead of once per axis.
  for (auto& g : eulerGroups_) {
    if (!g.dirty) continue;
    g.dirty = false;
    if (g.transform) g.transform->SetLocalEulerAngles(g.angles);
  }
}

void AnimatedProperties::Write(Channel& c, float value) {
  switch (c.kind) {
    case Kind::Active: {
      auto* go = static_cast<GameObject*>(c.target.get());
      bool active = value > 0.5f;
      // SetActive is called just on a change, not on each frame the curve holds its value.
      if (go->activeSelf() != active) go->SetActive(active);
      return;
    }
    case Kind::Position: {
      auto* t = static_cast<Transform*>(c.target.get());
      Vector3 p = t->localPosition();
      p[c.axis] = value;
      t->SetLocalPosition(p);
      return;
    }
    case Kind::Scale: {
      auto* t = static_cast<Transform*>(c.target.get());
      Vector3 s = t->localScale();
      s[c.axis] = value;
      t->SetLocalScale(s);
      return;
    }
    case Kind::Euler: {
      EulerGroup& g = eulerGroups_[static_cast<size_t>(c.eulerGroup)];
      g.angles[c.axis] = value;
      g.dirty = true;
      return;
    }
    case Kind::Setter: (*c.setter)(*static_cast<Component*>(c.target.get()), value); return;
  }
}

// Channel numbers handed out earlier are invalid after this, so their holders must bind again
// before sampling.
void AnimatedProperties::Clear() {
  channels_.clear();
  eulerGroups_.clear();
  index_.clear();
}
