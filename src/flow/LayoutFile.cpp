/*
 * Converts layouts between JSON files and SavedLevelData, and lets a layout out of reading only
 * when all its parts agree. Read parses the file and passes one JsonAssetReader through the
 * chaser, trap and environment readers; the first failure stops the chain and its message becomes
 * the caller's error. ReadEach loads the chaser tunings once and then runs Read for each layout of
 * the queue. ToJson is the reverse path and has to use the same field names as the readers.
 */
#include "flow/LayoutFile.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "flow/LayoutLimits.h"
#include "platform/core/JsonAssetReader.h"

namespace fs = std::filesystem;
using json = JsonAssetReader::json;

namespace {
// The order must match the values of TrapType, because a name's position is cast to the type and
// back. "Door1" stands at position 2, so it is read as the kind with value 2.
constexpr std::array<const char*, 7> kTrapNames{"Rotator", "RotatorH", "Door1", "Door2", "Gyotin", "GyotinDouble", "WreckingBall"};

// Rotations are Euler angles [Units: degrees]: any finite value turns.
bool ReadRotation(JsonAssetReader& r, const json& value, const std::string& path, Vector3& out) {
  // The size is tested before the elements are indexed, so a list of two or four numbers is
  // refused as a whole.
  if (!value.is_array() || value.size() != 3) return r.Fail(path, "expected 3 numbers (x, y, z)");
  for (size_t i = 0; i < 3; ++i) {
    if (!r.Number(value[i], JsonAssetReader::Index(path, i), out[static_cast<int>(i)])) return false;
  }
  return true;
}

using VectorReader = bool (*)(JsonAssetReader&, const json&, const std::string&, Vector3&);

// Reads a single required vector; a null from Field ends the read before the value is touched.
bool Position(JsonAssetReader& r, const json& obj, const char* name, Vector3& out) {
  const json* v = r.Field(obj, "", name);
  return v && LayoutLimits::ReadPosition(r, *v, name, out);
}

// Sizes the list first and then fills it entry by entry, with the given reader deciding which
// values are acceptable. After a failure the list holds a mix of read and default entries, so
// callers must drop it, as Read does with the whole layout.
bool Vec3s(JsonAssetReader& r, const json& obj, const char* name, VectorReader read, std::vector<Vector3>& out) {
  const json* v = r.Array(obj, "", name);
  if (!v) return false;
  out.assign(v->size(), Vector3());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!read(r, (*v)[i], JsonAssetReader::Index(name, i), out[i])) return false;
  }
  return true;
}

bool Positions(JsonAssetReader& r, const json& obj, const char* name, std::vector<Vector3>& out) {
  return Vec3s(r, obj, name, LayoutLimits::ReadPosition, out);
}

// Angles must not go through ReadPosition: a turn of 270 degrees about x would fail its 250 m
// limit.
bool Rotations(JsonAssetReader& r, const json& obj, const char* name, std::vector<Vector3>& out) {
  return Vec3s(r, obj, name, ReadRotation, out);
}

// Checks only that each entry is a string. Whether the name means anything is settled by the
// caller, which knows the trap kinds or the tunings.
bool Strings(JsonAssetReader& r, const json& obj, const char* name, std::vector<std::string>& out) {
  const json* v = r.Array(obj, "", name);
  if (!v) return false;
  out.clear();
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) return r.Fail(JsonAssetReader::Index(name, i), "expected a name");
    out.push_back((*v)[i].get<std::string>());
  }
  return true;
}

// The reason ends up in the message: two speeds for three Rotator traps give "has 2 entries,
// expected 3 (one per Rotator trap)".
bool Length(JsonAssetReader& r, const char* name, size_t actual, size_t expected, const std::string& because) {
  if (actual == expected) return true;
  return r.Fail(name, "has " + std::to_string(actual) + " entries, expected " + std::to_string(expected) + " (" + because + ")");
}

nlohmann::ordered_json Vector(const Vector3& v) {
  return nlohmann::ordered_json::array({JsonAssetReader::Decimal(v.x), JsonAssetReader::Decimal(v.y), JsonAssetReader::Decimal(v.z)});
}

nlohmann::ordered_json Vectors(const std::vector<Vector3>& vs) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Vector3& v : vs) out.push_back(Vector(v));
  return out;
}

nlohmann::ordered_json Numbers(const std::vector<float>& values) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (float v : values) out.push_back(JsonAssetReader::Decimal(v));
  return out;
}

bool ReadAgents(JsonAssetReader& r, const json& doc, const AgentObjectDataFile::Library& agents, SavedLevelData& d) {
  std::vector<std::string> names;
  if (!(r.Int(doc, "", "agentsCount", d.agentsCount) && Positions(r, doc, "agentsPosition", d.agentsPosition) &&
        Rotations(r, doc, "agentsRotation", d.agentsRotation) && Strings(r, doc, "agentsData", names))) {
    return false;
  }
  // Tested before the cast below, which would turn -1 into an enormous expected length.
  if (d.agentsCount < 0) return r.Fail("agentsCount", "must not be negative");
  if (d.agentsCount > LayoutLimits::kMaxChasers) {
    return r.Fail("agentsCount", LayoutLimits::Beyond(d.agentsCount, "chasers", LayoutLimits::kMaxChasers));
  }
  auto count = static_cast<size_t>(d.agentsCount);
  if (!(Length(r, "agentsPosition", d.agentsPosition.size(), count, "agentsCount") &&
        Length(r, "agentsRotation", d.agentsRotation.size(), count, "agentsCount") &&
        Length(r, "agentsData", names.size(), count, "agentsCount"))) {
    return false;
  }
  // Names are resolved last, when there is known to be one per chaser. The entries are appended,
  // so the layout passed in must start with an empty agentsData.
  for (size_t i = 0; i < names.size(); ++i) {
    auto it = agents.find(names[i]);
    if (it == agents.end()) return r.Fail(JsonAssetReader::Index("agentsData", i), "no chaser tuning 'agents/" + names[i] + ".json'");
    d.agentsData.push_back(it->second);
  }
  return true;
}

// Reads all trap lists first, then checks the lists that run over all traps, and last those that
// hold entries for one kind only. There is no separate bound on trapCount: with seven kinds of at
// most 100 each it cannot pass 700.
bool ReadTraps(JsonAssetReader& r, const json& doc, SavedLevelData& d) {
  std::vector<std::string> kinds;
  if (!(r.Int(doc, "", "trapCount", d.trapCount) && Positions(r, doc, "trapPosition", d.trapPosition) &&
        Rotations(r, doc, "trapRotation", d.trapRotation) && Strings(r, doc, "trapTypes", kinds) &&
        r.Floats(doc, "", "door1TurnSpeed", 1, d.door1TurnSpeed) && r.Floats(doc, "", "door2TurnSpeed", 1, d.door2TurnSpeed) &&
        r.Floats(doc, "", "rotatorTurnSpeed", 1, d.rotatorTurnSpeed) && r.Floats(doc, "", "rotatorTurnSpeedH", 1, d.rotatorTurnSpeedH) &&
        r.Floats(doc, "", "wreckingBallAnimStart", 1, d.wreckingBallAnimStart) &&
        r.Floats(doc, "", "wreckingBallAnimSpeed", 1, d.wreckingBallAnimSpeed))) {
    return false;
  }
  if (d.trapCount < 0) return r.Fail("trapCount", "must not be negative");
  auto count = static_cast<size_t>(d.trapCount);
  if (!(Length(r, "trapPosition", d.trapPosition.size(), count, "trapCount") &&
        Length(r, "trapRotation", d.trapRotation.size(), count, "trapCount") && Length(r, "trapTypes", kinds.size(), count, "trapCount"))) {
    return false;
  }
  std::array<size_t, kTrapNames.size()> perKind{};
  for (size_t i = 0; i < kinds.size(); ++i) {
    // The search wants an exact match, so "rotator" is unknown; k reaching the table's size means
    // that no name matched.
    size_t k = 0;
    while (k < kTrapNames.size() && kinds[i] != kTrapNames[k]) ++k;
    if (k == kTrapNames.size()) return r.Fail(JsonAssetReader::Index("trapTypes", i), "unknown trap kind '" + kinds[i] + "'");
    const auto type = static_cast<TrapType>(k);
    // Counting before comparing lets the 100th trap of a kind through and refuses the 101st, with
    // the error placed on that very entry.
    if (++perKind[k] > static_cast<size_t>(LayoutLimits::MaxTraps(type))) {
      return r.Fail(JsonAssetReader::Index("trapTypes", i),
                    LayoutLimits::Beyond(static_cast<int>(perKind[k]), kinds[i] + " traps", LayoutLimits::MaxTraps(type)));
    }
    d.trapTypes.push_back(type);
  }
  auto of = [&](TrapType t) { return perKind[static_cast<size_t>(t)]; };
  // PlaceTraps indexes these lists by a trap's number within its kind, so each must have exactly
  // that many entries. Kinds Rotator, Gyotin, Rotator need two rotatorTurnSpeed values and empty
  // door lists. The two Gyotin kinds carry no values and have nothing to compare.
  return Length(r, "rotatorTurnSpeed", d.rotatorTurnSpeed.size(), of(TrapType::Rotator), "one per Rotator trap") &&
         Length(r, "rotatorTurnSpeedH", d.rotatorTurnSpeedH.size(), of(TrapType::RotatorH), "one per RotatorH trap") &&
         Length(r, "door1TurnSpeed", d.door1TurnSpeed.size(), of(TrapType::Door1), "one per Door1 trap") &&
         Length(r, "door2TurnSpeed", d.door2TurnSpeed.size(), of(TrapType::Door2), "one per Door2 trap") &&
         Length(r, "wreckingBallAnimStart", d.wreckingBallAnimStart.size(), of(TrapType::WreckingBall), "one per WreckingBall trap") &&
         Length(r, "wreckingBallAnimSpeed", d.wreckingBallAnimSpeed.size(), of(TrapType::WreckingBall), "one per WreckingBall trap");
}

bool ReadEnvironment(JsonAssetReader& r, const json& doc, SavedLevelData& d) {
  // The roof's local position is bounded like a world one: far more than any building needs.
  if (!(r.Int(doc, "", "platformQuadCount", d.platformQuadCount) && Positions(r, doc, "buildingsPos", d.buildingsPos) &&
        Rotations(r, doc, "buildingRot", d.buildingRot) && Positions(r, doc, "buildingCrawlLocalPos", d.buildingCrawlLocalPos) &&
        Position(r, doc, "keyPos", d.keyPos) && Position(r, doc, "finishlinePos", d.finishlinePos) &&
        r.Bool(doc, "", "isKeyActive", d.isKeyActive))) {
    return false;
  }
  // PlacePlatformQuads casts this count to size_t, so a negative one must not get past here.
  if (d.platformQuadCount < 0) return r.Fail("platformQuadCount", "must not be negative");
  if (d.platformQuadCount > LayoutLimits::kMaxPlatformTiles) {
    return r.Fail("platformQuadCount", LayoutLimits::Beyond(d.platformQuadCount, "tiles", LayoutLimits::kMaxPlatformTiles));
  }
  // Buildings have no count field: the length of buildingsPos is the count, and the other two
  // lists are measured against it.
  if (d.buildingsPos.size() > static_cast<size_t>(LayoutLimits::kMaxBuildings)) {
    return r.Fail("buildingsPos", LayoutLimits::Beyond(static_cast<int>(d.buildingsPos.size()), "buildings", LayoutLimits::kMaxBuildings));
  }
  return Length(r, "buildingRot", d.buildingRot.size(), d.buildingsPos.size(), "one per building") &&
         Length(r, "buildingCrawlLocalPos", d.buildingCrawlLocalPos.size(), d.buildingsPos.size(), "one per building");
}
}  // namespace

// A value outside the table gives "?", which reading does not accept as a trap kind.
const char* LayoutFile::TrapTypeName(TrapType type) {
  auto i = static_cast<size_t>(type);
  return i < kTrapNames.size() ? kTrapNames[i] : "?";
}

std::string LayoutFile::FileName(int layoutIndex) {
  char name[32];
  // Two digits are a minimum width, so 100 would give "layout_100.json". The longest int takes 11
  // characters, which makes 24 bytes with the terminator and fits the buffer.
  std::snprintf(name, sizeof name, "layout_%02d.json", layoutIndex);
  return name;
}

std::shared_ptr<SavedLevelData> LayoutFile::Read(const std::string& file, const AgentObjectDataFile::Library& agents, std::string& error) {
  JsonAssetReader reader(file);
  json doc;
  auto data = std::make_shared<SavedLevelData>();
  // The name is the file name without folder and extension, "layout_07" for layout_07.json; level
  // assembly uses it in its log warning.
  data->name = fs::path(file).stem().string();
  // The order of the chain matters: nothing can be read before Parse has filled doc. On success
  // error is left as it was.
  if (!(reader.Parse(doc) && ReadAgents(reader, doc, agents, *data) && ReadTraps(reader, doc, *data) &&
        ReadEnvironment(reader, doc, *data))) {
    error = reader.error();
    return nullptr;
  }
  return data;
}

nlohmann::ordered_json LayoutFile::ToJson(const SavedLevelData& d) {
  // An ordered_json keeps keys in the order of insertion, so the assignments below fix the order
  // of the fields in the file.
  nlohmann::ordered_json j;
  j["agentsCount"] = d.agentsCount;
  j["agentsPosition"] = Vectors(d.agentsPosition);
  j["agentsRotation"] = Vectors(d.agentsRotation);
  nlohmann::ordered_json agents = nlohmann::ordered_json::array();
  // A chaser without tuning still gets an entry, which keeps the list as long as agentsCount.
  for (const auto& a : d.agentsData) agents.push_back(a ? a->name : "");
  j["agentsData"] = agents;
  j["trapCount"] = d.trapCount;
  j["trapPosition"] = Vectors(d.trapPosition);
  j["trapRotation"] = Vectors(d.trapRotation);
  nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
  for (TrapType t : d.trapTypes) kinds.push_back(TrapTypeName(t));
  j["trapTypes"] = kinds;
  j["door1TurnSpeed"] = Numbers(d.door1TurnSpeed);
  j["door2TurnSpeed"] = Numbers(d.door2TurnSpeed);
  j["rotatorTurnSpeed"] = Numbers(d.rotatorTurnSpeed);
  j["rotatorTurnSpeedH"] = Numbers(d.rotatorTurnSpeedH);
  j["wreckingBallAnimStart"] = Numbers(d.wreckingBallAnimStart);
  j["wreckingBallAnimSpeed"] = Numbers(d.wreckingBallAnimSpeed);
  j["platformQuadCount"] = d.platformQuadCount;
  j["buildingsPos"] = Vectors(d.buildingsPos);
  j["buildingRot"] = Vectors(d.buildingRot);
  j["buildingCrawlLocalPos"] = Vectors(d.buildingCrawlLocalPos);
  j["keyPos"] = Vector(d.keyPos);
  j["finishlinePos"] = Vector(d.finishlinePos);
  j["isKeyActive"] = d.isKeyActive;
  return j;
}

// Consistency checks belong to reading; the data is written as it stands.
bool LayoutFile::Write(const std::string& file, const SavedLevelData& data, std::string& error) {
  return JsonAssetReader::WriteFile(file, ToJson(data), error);
}

std::vector<LayoutFile::Loaded> LayoutFile::ReadEach(const std::string& assetsDir) {
  // All entries exist from the start, so index 7 is layout_07 whether or not it could be read.
  std::vector<Loaded> out(kLayoutCount);
  AgentObjectDataFile::Library agents;
  std::string error;
  if (!AgentObjectDataFile::ReadFolder((fs::path(assetsDir) / "agents").string(), agents, error)) {
    // Every entry gets the same message, so a caller looking at any one layout learns why it has
    // no data.
    for (Loaded& l : out) l.error = error;
    return out;
  }
  for (int i = 0; i < kLayoutCount; ++i) {
    Loaded& l = out[static_cast<size_t>(i)];
    // Each layout writes to its own error, and a refused one leaves data null while the loop goes
    // on.
    l.data = Read((fs::path(assetsDir) / "layouts" / FileName(i)).string(), agents, l.error);
  }
  return out;
}
