// Cached world poses against a walk up the parent chain done afresh on every read: after each
// change of a hierarchy, every transform must read exactly (bit for bit) what the walk gives,
// and any transform whose pose changed must show a new pose version.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {
// Scale acts first, then rotation, then translation. Float products depend on order and grouping,
// so any other arrangement of the same maths could fail the bit for bit comparison.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(t.localPosition())) * glm::mat4_cast(glm::quat(t.localRotation())) *
         glm::scale(glm::mat4(1.0f), glm::vec3(t.localScale()));
}
// Recursion reaches the root first, so finger becomes ((root * arm) * hand) * finger. Keep this
// grouping: float matrix products are not associative, and another grouping can differ in the last
// bits.
glm::mat4 WalkMatrix(const Transform& t) { return t.parent() ? WalkMatrix(*t.parent()) * LocalMatrix(t) : LocalMatrix(t); }
// Only the parent's matrix is applied, since a transform's own rotation and scale do not move its
// origin. A root returns its local position untouched, without a trip through a matrix.
Vector3 WalkPosition(const Transform& t) {
  return t.parent() ? Vector3(glm::vec3(WalkMatrix(*t.parent()) * glm::vec4(glm::vec3(t.localPosition()), 1.0f)))
                    : t.localPosition();
}
// Composed from the quaternions rather than taken out of the matrix, which holds shear once an
// uneven scale sits above a rotation.
Quaternion WalkRotation(const Transform& t) {
  return t.parent() ? Quaternion(WalkRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Multiplies scales axis by axis and ignores the rotations between them: a root of {2, 0.5, 3}
// over an arm of {1.5, 1, 1} gives {3, 0.5, 3}.
Vector3 WalkScale(const Transform& t) {
  return t.parent() ? Vector3::Scale(WalkScale(*t.parent()), t.localScale()) : t.localScale();
}

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal. Padding bytes would be compared too, so T should have none.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Everything a reader can ask of a world pose, as one comparable record.
struct Reading {
  // Cached and Walked fill this record by position, not by name, so a change in member order must
  // be repeated in both.
  Vector3 position, scale, point, localPoint, forward;
  Quaternion rotation;
  glm::mat4 toWorld, toLocal;
};
// Three different nonzero components, so that each axis of the matrix has a part in the
// transformed point.
constexpr Vector3 kProbePoint{0.3f, -1.7f, 2.9f};

// Asks through the public getters only, so whatever refreshing a stale transform needs has to
// happen inside those calls.
Reading Cached(const Transform& t) {
  return {t.position(),          t.lossyScale(),         t.TransformPoint(kProbePoint), t.InverseTransformPoint(kProbePoint),
          t.forward(),           t.rotation(),           t.localToWorldMatrix(),        t.worldToLocalMatrix()};
}
// Reads nothing but local values and parent links, so a stale cache cannot leak into the expected
// side. The inverse is taken once from the whole world matrix, not built up from inverses of the
// local ones.
Reading Walked(const Transform& t) {
  glm::mat4 m = WalkMatrix(t);
  glm::mat4 inverse = glm::inverse(m);
  Quaternion r = WalkRotation(t);
  return {WalkPosition(t),
          WalkScale(t),
          glm::vec3(m * glm::vec4(glm::vec3(kProbePoint), 1.0f)),
          glm::vec3(inverse * glm::vec4(glm::vec3(kProbePoint), 1.0f)),
          r * Vector3::forward(),
          r,
          m,
          inverse};
}
// Compares member by member, so any gap between the members of Reading stays out of the result.
bool SameReading(const Reading& a, const Reading& b) {
  return SameBits(a.position, b.position) && SameBits(a.scale, b.scale) && SameBits(a.point, b.point) &&
         SameBits(a.localPoint, b.localPoint) && SameBits(a.forward, b.forward) && SameBits(a.rotation, b.rotation) &&
         SameBits(a.toWorld, b.toWorld) && SameBits(a.toLocal, b.toLocal);
}

/// root ── arm ── hand ── finger
///     └─ leg        └─ thumb
///  loose (a root of its own)
struct Rig {
  // The map iterates by name: arm, finger, hand, leg, loose, root, thumb. A step that reads
  // everything therefore asks children such as arm before their parent root. The pointers do not
  // follow an object's life, so destroyed names must be erased.
  std::map<std::string, Transform*> t;
  Rig() {
    // Parents must be made before their children, because t.at throws for a name not yet stored.
    // The pose is set after attaching, so all three values are local to the parent.
    auto make = [this](const char* name, const char* parent, Vector3 p, Vector3 euler, Vector3 s) {
      GameObject* go = GameObject::Create(name, parent ? t.at(parent) : nullptr);
      go->transform()->SetLocalPosition(p);
      go->transform()->SetLocalEulerAngles(euler);
      go->transform()->SetLocalScale(s);
      t[name] = go->transform();
    };
    make("root", nullptr, {1, 2, 3}, {0, 30, 0}, {1, 1, 1});
    make("arm", "root", {0.5f, 1.5f, 0}, {10, 0, 20}, {1.5f, 1, 1});
    make("hand", "arm", {0, 0.7f, 0.1f}, {0, 45, 0}, {1, 2, 0.5f});
    make("finger", "hand", {0.1f, 0.2f, 0}, {5, 5, 5}, {1, 1, 1});
    make("thumb", "hand", {-0.1f, 0.1f, 0}, {0, 0, 60}, {0.9f, 0.9f, 0.9f});
    make("leg", "root", {0, -1, 0}, {0, 0, 0}, {1, 1, 1});
    make("loose", nullptr, {-4, 0, 7}, {0, 200, 0}, {2, 2, 2});
  }
};

// One change to the rig, with the reads that follow it. The steps of a case share one rig, so each
// starts from the state the previous one left.
struct Step {
  std::string what;
  std::function<void(Rig&)> apply;
  /// Which transforms to read afterwards, in order; empty reads every one. Reading only some
  /// leaves the others stale across the next change.
  std::vector<std::string> read;
};

// A named run of steps that starts on a fresh engine and rig.
struct CacheCase {
  std::string name;
  std::vector<Step> steps;
};

// Built once on first use. The lambdas capture nothing and get the rig as an argument, so the
// shared list holds no state of any run.
const std::vector<CacheCase>& Cases() {
  static const std::vector<CacheCase> cases{
      {"moved",
       {{"root moves", [](Rig& r) { r.t["root"]->SetPosition({5, 0, -2}); }, {"finger"}},
        {"arm turns in world space", [](Rig& r) { r.t["arm"]->SetRotation(Quaternion::Euler(0, 0, 90)); }, {}},
        {"root moves after a full read", [](Rig& r) { r.t["root"]->Translate({0, 1, 0}, true); }, {"thumb", "leg"}},
        {"hand placed in world space", [](Rig& r) { r.t["hand"]->SetPositionAndRotation({9, 9, 9}, Quaternion::Euler(3, 2, 1)); }, {}},
        {"root rotates, hand looks at loose",
         [](Rig& r) {
           // Both changes come before any read, so LookAt has to work from hand's world position
           // after the turn of root, through a chain that has just gone stale.
           r.t["root"]->Rotate({0, 15, 0});
           r.t["hand"]->LookAt(*r.t["loose"]);
         },
         {}}}},
      {"scaled",
       {{"root scaled unevenly", [](Rig& r) { r.t["root"]->SetLocalScale({2, 0.5f, 3}); }, {"hand"}},
        {"hand scaled", [](Rig& r) { r.t["hand"]->SetLocalScale({0.25f, 4, 1}); }, {"finger"}},
        {"root scale back, arm scaled", [](Rig& r) {
           // Two levels of the chain change before the next read, and hand and its children depend
           // on both.
           r.t["root"]->SetLocalScale({1, 1, 1});
           r.t["arm"]->SetLocalScale({3, 3, 3});
         }, {}}}},
      {"reparented",
       {{"hand to loose, keeping its pose", [](Rig& r) { r.t["hand"]->SetParent(r.t["loose"]); }, {"thumb"}},
        {"old parent moves", [](Rig& r) { r.t["arm"]->SetPosition({0, 0, 0}); }, {}},
        {"new parent moves", [](Rig& r) { r.t["loose"]->SetLocalEulerAngles({0, 90, 45}); }, {"finger"}},
        {"hand to leg, keeping its local pose", [](Rig& r) { r.t["hand"]->SetParent(r.t["leg"], false); }, {}},
        {"hand detached", [](Rig& r) { r.t["hand"]->SetParent(nullptr); }, {"root"}},
        {"root moves, hand stays", [](Rig& r) { r.t["root"]->SetPosition({-1, -1, -1}); }, {}},
        {"loose under finger", [](Rig& r) { r.t["loose"]->SetParent(r.t["finger"]); }, {}}}},
      {"deactivated",
       {{"arm off, then root moves",
         [](Rig& r) {
           // Switching arm off takes hand, finger and thumb out of the active hierarchy as well,
           // yet their poses must still follow root.
           r.t["arm"]->gameObject()->SetActive(false);
           r.t["root"]->SetPosition({2, 2, 2});
         },
         {}},
        {"hand moves while off", [](Rig& r) { r.t["hand"]->SetLocalPosition({1, 1, 1}); }, {"leg"}},
        {"arm on again, root turns",
         [](Rig& r) {
           // Coming back on and a change above it fall into one step, with no read in between.
           r.t["arm"]->gameObject()->SetActive(true);
           r.t["root"]->SetLocalEulerAngles({0, -30, 0});
         },
         {}}}},
      {"destroyed",
       {{"arm destroyed", [](Rig& r) { Object::Destroy(r.t["arm"]->gameObject()); }, {}},
        {"root moves after the frame",
         [](Rig& r) {
           // The step before reads arm and its descendants after Destroy, so they must still be
           // there until a frame runs. After this frame they are gone, and their names are erased
           // so that no dead pointer is read.
           Engine::Current().RunFrame(0.0f);
           for (const char* gone : {"arm", "hand", "finger", "thumb"}) r.t.erase(gone);
           r.t["root"]->SetPosition({0, 3, 0});
         },
         {}}}},
  };
  return cases;
}

// Compares each read transform with the walk, and its version with the one from its last read.
TEST(TransformCache, CachedPosesEqualAWalkUpTheChainAfterEveryChange) {
  for (const CacheCase& c : Cases()) {
    // The engine comes before the rig, whose constructor creates game objects. Both are made anew
    // for each case.
    Engine engine;
    Rig rig;
    std::map<std::string, std::pair<uint64_t, Reading>> seen;
    // This first read also brings every cache up to date, so the first step begins with nothing
    // stale.
    for (const auto& [name, t] : rig.t) seen[name] = {t->worldPoseVersion(), Cached(*t)};
    for (const Step& step : c.steps) {
      step.apply(rig);
      std::vector<std::string> names = step.read;
      // Names are gathered after the change was applied, which leaves out any that the step
      // erased.
      if (names.empty()) {
        for (const auto& [name, t] : rig.t) names.push_back(name);
      }
      for (const std::string& name : names) {
        const Transform& t = *rig.t.at(name);
        // Taken before the pose is read, so the version must show a pending change by itself,
        // without a getter having refreshed the cache first.
        uint64_t version = t.worldPoseVersion();
        Reading now = Cached(t);
        EXPECT_TRUE(SameReading(now, Walked(t))) << c.name << ", " << step.what << ": " << name;
        const auto& [oldVersion, old] = seen.at(name);
        // Checked one way only: a changed pose needs a new version, but a new version with an
        // equal pose is accepted.
        if (!SameReading(now, old)) {
          EXPECT_NE(version, oldVersion) << c.name << ", " << step.what << ": " << name << " moved unseen";
        }
        // Transforms that were not read keep their older entry, so their next check spans all the
        // changes since their last read.
        seen[name] = {t.worldPoseVersion(), now};
      }
    }
  }
}

// The opposite direction: changes outside the chain of ancestors must not touch the version, while
// one inside it must.
TEST(TransformCache, AnUnchangedPoseKeepsItsVersion) {
  Engine engine;
  Rig rig;
  Transform* finger = rig.t["finger"];
  // Reads the pose first, so the version below belongs to a cache that is already up to date.
  finger->position();
  uint64_t version = finger->worldPoseVersion();
  // Changes beside and below it leave it alone.
  rig.t["thumb"]->SetLocalPosition({3, 3, 3});
  rig.t["leg"]->SetPosition({0, 0, 0});
  // Adds a subtree under a sibling, which changes the hierarchy but none of finger's ancestors.
  rig.t["loose"]->SetParent(rig.t["thumb"]);
  EXPECT_EQ(finger->worldPoseVersion(), version);
  // arm is two levels above finger, so the change has to reach past hand.
  rig.t["arm"]->SetLocalScale({2, 2, 2});
  EXPECT_NE(finger->worldPoseVersion(), version);
}
}  // namespace
