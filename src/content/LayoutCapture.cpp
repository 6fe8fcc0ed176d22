/*
 * Turns a JSON arrangement of a level's objects into a saved layout by building the objects for
 * real and reading them back. The file is first read and checked in full, so a mistake in it is
 * reported before a single object exists. BuildScene then places the prefabs and lists them in a
 * SavedLevelDataInspector, whose SaveLevel fills the layout data, and the angles are rounded last.
 * CaptureFile wraps this with loading the chaser tunings and writing the result. Failure travels
 * as false or null, with the message in the reader or the error string.
 */
#include "content/LayoutCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "chasers/Agent.h"
#include "content/LevelScene.h"
#include "content/chasers/ChaserPrefab.h"
#include "content/course/FinishLinePrefab.h"
#include "content/course/TrapPrefabs.h"
#include "content/runner/PartBuilder.h"
#include "course/FinishLineController.h"
#include "course/RotatingTrapController.h"
#include "course/WreckingBallController.h"
#include "flow/LayoutFile.h"
#include "flow/LayoutLimits.h"
#include "flow/SavedLevelDataInspector.h"
#include "flow/TrapTypeDef.h"
#include "platform/core/JsonAssetReader.h"

namespace fs = std::filesystem;
using json = JsonAssetReader::json;

namespace {
// A new kind needs a row in KindRules, to be readable, and a case in BuildScene, where the
// object's pointer would otherwise stay null.
enum class Kind { Chaser, Trap, Building, Key, FinishLine };

// One arranged object as read; only the fields its kind takes are meaningful.
struct Arranged {
  Kind kind = Kind::Chaser;
  // Matters only for Kind::Trap; the rules of the other kinds carry Rotator as a filler.
  TrapType trap = TrapType::Rotator;
  Vector3 position;
  Vector3 rotation;
  // Shared with the tunings library, so chasers naming the same tuning point at one object.
  std::shared_ptr<const AgentObjectData> tuning;
  float rotationSpeed = 0.0f;
  float animStart = 0.0f;
  float animSpeed = 1.0f;
  Vector3 roof;
  bool active = true;
};

// The objects keep the file's order, so an index here is the index used in messages such as
// "objects[3].kind".
struct Arrangement {
  std::string name;
  int platformTiles = 0;
  std::vector<Arranged> objects;
};

// One row per value of "kind" that a file may use. Every trap type has a row of its own, named by
// LayoutFile.
struct KindRule {
  std::string name;
  Kind kind;
  TrapType trap;
  /// Every field an object of the kind must have, besides "kind".
  std::vector<std::string> fields;
};

// Both the check for unknown fields and the reading of the required ones run off this table. A
// field added here also needs a branch in ReadField.
const std::vector<KindRule>& KindRules() {
  static const std::vector<KindRule> rules = [] {
    std::vector<KindRule> r{{"Chaser", Kind::Chaser, TrapType::Rotator, {"position", "rotation", "tuning"}}};
    for (auto trap : {TrapType::Rotator, TrapType::RotatorH, TrapType::Door1, TrapType::Door2, TrapType::Gyotin, TrapType::GyotinDouble,
                      TrapType::WreckingBall}) {
      KindRule rule{LayoutFile::TrapTypeName(trap), Kind::Trap, trap, {"position", "rotation"}};
      // The wrecking ball swings by an animation, so it takes a start and a speed for it. The
      // rotators and doors take a turning speed, and the two Gyotin types nothing beyond their
      // pose. A Door1 object thus has kind, position, rotation and rotationSpeed.
      if (trap == TrapType::WreckingBall) {
        rule.fields.insert(rule.fields.end(), {"animStart", "animSpeed"});
      } else if (trap != TrapType::Gyotin && trap != TrapType::GyotinDouble) {
        rule.fields.push_back("rotationSpeed");
      }
      r.push_back(rule);
    }
    r.push_back({"Building", Kind::Building, TrapType::Rotator, {"position", "rotation", "roof"}});
    r.push_back({"Key", Kind::Key, TrapType::Rotator, {"position", "active"}});
    r.push_back({"FinishLine", Kind::FinishLine, TrapType::Rotator, {"position"}});
    return r;
  }();
  return rules;
}

std::string KindNames() {
  std::string names;
  for (const KindRule& rule : KindRules()) names += (names.empty() ? "" : ", ") + rule.name;
  return names;
}

// A position (or a roof's local one) inside the world's bounds.
bool Position(JsonAssetReader& r, const json& obj, const std::string& path, const char* name, Vector3& out) {
  // A null means the field could not be had; the message is then in the reader, from where Capture
  // takes it.
  const json* v = r.Field(obj, path, name);
  return v && LayoutLimits::ReadPosition(r, *v, JsonAssetReader::Join(path, name), out);
}

// Euler angles [Units: degrees]: any finite value.
bool Rotation(JsonAssetReader& r, const json& obj, const std::string& path, const char* name, Vector3& out) {
  const json* v = r.Field(obj, path, name);
  if (!v) return false;
  const std::string at = JsonAssetReader::Join(path, name);
  // Type and length are checked before the loop indexes the array. Unlike positions, angles have
  // no range: 450 or -90 is accepted.
  if (!v->is_array() || v->size() != 3) return r.Fail(at, "expected 3 numbers (x, y, z)");
  for (size_t i = 0; i < 3; ++i) {
    if (!r.Number((*v)[i], JsonAssetReader::Index(at, i), out[static_cast<int>(i)])) return false;
  }
  return true;
}

// Fails on the first member of `obj` that is not one of `allowed`.
bool OnlyFields(JsonAssetReader& r, const json& obj, const std::string& path, const std::vector<std::string>& allowed,
                const std::string& owner) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      return r.Fail(JsonAssetReader::Join(path, it.key()), owner + " has no such field");
    }
  }
  return true;
}

// Picks the target member by the field's name. A member is touched only if the object's rule lists
// its field, so the others keep their defaults.
bool ReadField(JsonAssetReader& r, const json& obj, const std::string& path, const std::string& field,
               const AgentObjectDataFile::Library& tunings, Arranged& out) {
  const char* f = field.c_str();
  if (field == "position") return Position(r, obj, path, f, out.position);
  if (field == "rotation") return Rotation(r, obj, path, f, out.rotation);
  if (field == "roof") return Position(r, obj, path, f, out.roof);
  if (field == "rotationSpeed") return r.Float(obj, path, f, out.rotationSpeed);
  if (field == "animStart") return r.Float(obj, path, f, out.animStart);
  if (field == "animSpeed") return r.Float(obj, path, f, out.animSpeed);
  if (field == "active") return r.Bool(obj, path, f, out.active);
  // Every name not matched above ends here and is treated as a tuning: a string that must be the
  // name of an entry in the library.
  std::string name;
  if (!r.String(obj, path, f, name)) return false;
  auto it = tunings.find(name);
  if (it == tunings.end()) return r.Fail(JsonAssetReader::Join(path, f), "no chaser tuning 'agents/" + name + ".json'");
  out.tuning = it->second;
  return true;
}

bool ReadObject(JsonAssetReader& r, const json& obj, const std::string& path, const AgentObjectDataFile::Library& tunings,
                Arranged& out) {
  std::string kind;
  // The kind is read first because it decides which other fields are allowed and required.
  if (!r.String(obj, path, "kind", kind)) return false;
  const auto& rules = KindRules();
  auto rule = std::find_if(rules.begin(), rules.end(), [&](const KindRule& k) { return k.name == kind; });
  if (rule == rules.end()) return r.Fail(JsonAssetReader::Join(path, "kind"), "unknown kind '" + kind + "' (one of " + KindNames() + ")");
  out.kind = rule->kind;
  out.trap = rule->trap;
  std::vector<std::string> allowed = rule->fields;
  allowed.push_back("kind");
  // Runs before the fields are read, so a misspelt "rotaton" is reported under that very name and
  // not as a missing "rotation".
  if (!OnlyFields(r, obj, path, allowed, "a " + kind)) return false;
  for (const std::string& field : rule->fields) {
    if (!ReadField(r, obj, path, field, tunings, out)) return false;
  }
  return true;
}

// Exactly one of `kind` among the objects.
bool One(JsonAssetReader& r, const Arrangement& a, Kind kind, const char* name) {
  // An optional and not a plain index, since 0 is a valid position. With keys at 2 and 5, the
  // failure is placed at objects[5].kind and its text points back to objects[2].
  std::optional<size_t> first;
  for (size_t i = 0; i < a.objects.size(); ++i) {
    if (a.objects[i].kind != kind) continue;
    if (first) {
      return r.Fail(JsonAssetReader::Index("objects", i) + ".kind",
                    std::string("a second ") + name + " (objects[" + std::to_string(*first) + "] is one); an arrangement has exactly one");
    }
    first = i;
  }
  return first || r.Fail("objects", std::string("no ") + name + "; an arrangement has exactly one");
}

// No more chasers, traps of a kind or buildings than a layout may hold; the first object beyond
// its bound is named.
bool FitsPools(JsonAssetReader& r, const Arrangement& a) {
  // Counted by the wording used in the message, which gives each trap type its own count: Gyotin
  // and GyotinDouble do not use up each other's room.
  std::map<std::string, int> counts;
  for (size_t i = 0; i < a.objects.size(); ++i) {
    const Arranged& o = a.objects[i];
    if (o.kind == Kind::Key || o.kind == Kind::FinishLine) continue;  // exactly one each, checked apart
    const std::string what = o.kind == Kind::Chaser ? "chasers"
                             : o.kind == Kind::Building ? "buildings"
                                                        : std::string(LayoutFile::TrapTypeName(o.trap)) + " traps";
    const int most = o.kind == Kind::Chaser     ? LayoutLimits::kMaxChasers
                     : o.kind == Kind::Building ? LayoutLimits::kMaxBuildings
                                                : LayoutLimits::MaxTraps(o.trap);
    // The object is counted before the comparison, so exactly `most` objects pass; with a bound of
    // 3, the fourth one fails.
    if (const int n = ++counts[what]; n > most) return r.Fail(JsonAssetReader::Index("objects", i) + ".kind", LayoutLimits::Beyond(n, what, most));
  }
  return true;
}

bool Read(JsonAssetReader& r, const AgentObjectDataFile::Library& tunings, Arrangement& a) {
  json doc;
  // The chain stops at the first failure, so the reader reports the earliest problem. Unknown
  // members are looked for before any value is read.
  if (!(r.Parse(doc) && OnlyFields(r, doc, "", {"name", "platformTiles", "objects"}, "an arrangement") &&
        r.String(doc, "", "name", a.name) && r.Int(doc, "", "platformTiles", a.platformTiles))) {
    return false;
  }
  // The name becomes the layout's file name.
  if (a.name.empty() || a.name == "." || a.name == ".." || a.name.find_first_of("/\\") != std::string::npos) {
    return r.Fail("name", "expected a file name without folders");
  }
  // Also keeps the count within the tile pool that BuildScene creates. 0 is allowed and leaves
  // every tile inactive.
  if (a.platformTiles < 0 || a.platformTiles > LayoutLimits::kMaxPlatformTiles) {
    return r.Fail("platformTiles", "expected 0 to " + std::to_string(LayoutLimits::kMaxPlatformTiles) + " (the most a layout holds)");
  }
  const json* objects = r.Array(doc, "", "objects");
  if (!objects) return false;
  // Sized up front so that each object is filled in place at its own index.
  a.objects.assign(objects->size(), Arranged());
  for (size_t i = 0; i < objects->size(); ++i) {
    if (!ReadObject(r, (*objects)[i], JsonAssetReader::Index("objects", i), tunings, a.objects[i])) return false;
  }
  // These checks need the whole list, so they come after every object has been read.
  return One(r, a, Kind::Key, "Key") && One(r, a, Kind::FinishLine, "FinishLine") && FitsPools(r, a);
}

// Sets the world pose. Keys and the finish line have no "rotation" field and so are placed with
// the default one.
GameObject* Place(GameObject* go, const Arranged& a) {
  go->transform()->SetPosition(a.position);
  go->transform()->SetEulerAngles(a.rotation);
  return go;
}

// A building's front faces the course; child 0 is its street level, child 1 the roof that
// chasers climb down from, placed per layout.
GameObject* BuildBuilding(const Arranged& a) {
  GameObject* building = Place(GameObject::Create("Building"), a);
  GameObject::Create("Street", building->transform());
  // The roof's position is local and turns with the building. For a building at (10, 0, 50) turned
  // 180 degrees about y, a roof at (0, 14, 2) ends up at (10, 14, 48).
  GameObject::Create("Roof", building->transform())->transform()->SetLocalPosition(a.roof);
  return building;
}

// Builds the authoring scene and returns its root objects. The arranged objects stand at the
// scene root, so that their world poses are exactly the arranged ones.
std::vector<GameObject*> BuildScene(const Arrangement& a, SavedLevelDataInspector& inspector) {
  // Everything the caller has to remove is collected here, starting with the inspector's own
  // object. Children go with their roots, so the tiles are not listed one by one.
  std::vector<GameObject*> roots{inspector.gameObject()};
  PartBuilder parts;
  PrefabScope scope;
  // The level scene's tile pool, the ones in use at its front.
  GameObject* pool = GameObject::Create("Platform");
  roots.push_back(pool);
  // The full pool is made whatever the arrangement asks for, and every tile is given to the
  // inspector. Only the active flag tells how many are in use: with platformTiles 3, tiles 0 to 2
  // are active.
  for (int i = 0; i < LayoutLimits::kMaxPlatformTiles; ++i) {
    GameObject* tile = GameObject::Create("Tile", pool->transform());
    // The position is the tile's centre. Half a thickness down puts its top at the platform's
    // height, and the added 0.5 makes tile 0 begin at z = 0 and each next one where the last
    // ended.
    tile->transform()->SetLocalPosition(
        {0, LevelScene::kPlatformHeight - LevelScene::kTileThickness * 0.5f, (static_cast<float>(i) + 0.5f) * LevelScene::kTileLength});
    tile->SetActive(i < a.platformTiles);
    inspector.platformQuad.push_back(tile);
  }
  for (const Arranged& o : a.objects) {
    GameObject* go = nullptr;
    switch (o.kind) {
      case Kind::Chaser: {
        Agent* chaser = BuildChaser(nullptr, nullptr, nullptr);
        // The capture learns a chaser's tuning from this member, so it is set on the chaser before
        // SaveLevel runs.
        chaser->objectData = o.tuning;
        go = Place(chaser->gameObject(), o);
        inspector.agent.push_back(go);
        break;
      }
      case Kind::Trap: {
        go = Place(TrapPrefabs::Build(o.trap, nullptr, parts), o);
        // What the built prefab carries decides which values are applied; a trap with neither
        // component is only placed.
        if (auto* turning = go->GetComponent<RotatingTrapController>()) turning->SetRotationSpeed(o.rotationSpeed);
        if (auto* ball = go->GetComponent<WreckingBallController>()) {
          ball->SetanimStartValue(o.animStart);
          ball->Setanimationspeed(o.animSpeed);
        }
        // Tags the object with its type. The inspector's trap list holds these tags instead of the
        // objects, unlike its lists of chasers and buildings.
        auto* def = go->AddComponent<TrapTypeDef>();
        def->Traptype = o.trap;
        inspector.trapTypeDefs.push_back(def);
        break;
      }
      case Kind::Building:
        go = BuildBuilding(o);
        inspector.buildings.push_back(go);
        break;
      case Kind::Key:
        go = Place(GameObject::Create("Key"), o);
        // An inactive key is still placed and handed over, so its position is known either way.
        go->SetActive(o.active);
        inspector.keyPos = go;
        break;
      case Kind::FinishLine:
        go = Place(FinishLinePrefab::Build(nullptr, parts)->gameObject(), o);
        inspector.finishlinePos = go;
        break;
    }
    roots.push_back(go);
  }
  return roots;
}

float SnappedAngle(float degrees) {
  // Worked out in double to keep the division from adding float error of its own. With a step of
  // 0.5, for instance, 89.9999 becomes 90.
  double snapped = std::round(static_cast<double>(degrees) / LayoutCapture::kAngleStep) * LayoutCapture::kAngleStep;
  // Rounding can reach a full turn: with the same step, 359.8 becomes 360 and is stored as 0, so
  // one direction is not written in two ways.
  if (snapped >= 360.0) snapped -= 360.0;
  // + 0: a -0 (the x of a turn about y) is written as 0.
  return static_cast<float>(snapped) + 0.0f;
}

void SnapAngles(std::vector<Vector3>& rotations) {
  for (Vector3& e : rotations) e = Vector3(SnappedAngle(e.x), SnappedAngle(e.y), SnappedAngle(e.z));
}
}  // namespace

// Returns null and sets `error` on failure. The layout returned shares nothing with the temporary
// scene's lifetime.
std::shared_ptr<SavedLevelData> LayoutCapture::Capture(const std::string& arrangementFile, std::string& error) const {
  JsonAssetReader reader(arrangementFile);
  Arrangement arrangement;
  if (!Read(reader, tunings_, arrangement)) {
    error = reader.error();
    return nullptr;
  }

  std::optional<Engine> own;
  // The objects below need a current engine. One is made only if none is running, so a running
  // game keeps its own.
  if (!Engine::HasCurrent()) own.emplace();
  auto* inspector = GameObject::Create("SavedLevelDataInspector")->AddComponent<SavedLevelDataInspector>();
  std::vector<GameObject*> roots = BuildScene(arrangement, *inspector);
  auto data = std::make_shared<SavedLevelData>();
  data->name = arrangement.name;
  // The inspector writes into this same object, so the data filled by SaveLevel is what gets
  // returned.
  inspector->data = data;
  // The result is kept and tested later, so that the scene is cleared away after a failed capture
  // too.
  const bool captured = inspector->SaveLevel();
  // An engine of our own takes the scene with it; in a running one the scene goes at the end
  // of the frame, inactive until then so that none of it starts.
  if (!own) {
    for (GameObject* go : roots) {
      go->SetActive(false);
      Object::Destroy(go);
    }
  }
  if (!captured) {
    error = arrangementFile + ": the capture failed (see the log)";
    return nullptr;
  }
  // Only angles are rounded; positions stay as captured. It is done on the data, after the scene
  // has been read.
  SnapAngles(data->agentsRotation);
  SnapAngles(data->trapRotation);
  SnapAngles(data->buildingRot);
  return data;
}

std::string LayoutCapture::TuningsFolder(const std::string& arrangementsFolder) {
  // "levels/arrangements" gives "levels/agents". The ".." is resolved in the text alone, without
  // looking at the disk, and an empty folder gives "../agents".
  return (fs::path(arrangementsFolder) / ".." / "agents").lexically_normal().string();
}

bool LayoutCapture::CaptureFile(const std::string& arrangementFile, const std::string& layoutFile, std::string& error) {
  // Before the tunings, so that a mistyped path is reported as such.
  std::error_code ec;
  // The error code overload reports failure by returning false instead of throwing, so a missing
  // file and a folder both get this message.
  if (!fs::is_regular_file(arrangementFile, ec)) {
    error = arrangementFile + ": cannot open the file";
    return false;
  }
  AgentObjectDataFile::Library tunings;
  if (!AgentObjectDataFile::ReadFolder(TuningsFolder(fs::path(arrangementFile).parent_path().string()), tunings, error)) return false;
  // The library moves into a temporary that is gone after this statement; the layout outlives it
  // by shared ownership.
  auto layout = LayoutCapture(std::move(tunings)).Capture(arrangementFile, error);
  // A failed capture stops here with its own message, and the layout file is not touched.
  return layout && LayoutFile::Write(layoutFile, *layout, error);
}
