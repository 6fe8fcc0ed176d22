// Layouts and chaser tunings on disk: what is written reads back the same, in field order, and
// every kind of broken file is refused with its file and field named. Also the committed
// layouts themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "flow/AgentObjectDataFile.h"
#include "flow/LayoutFile.h"
#include "platform/core/AssetPaths.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {
// The fields of a layout, in declaration order.
const std::vector<std::string> kFieldOrder{"agentsCount",
                                           "agentsPosition",
                                           "agentsRotation",
                                           "agentsData",
                                           "trapCount",
                                           "trapPosition",
                                           "trapRotation",
                                           "trapTypes",
                                           "door1TurnSpeed",
                                           "door2TurnSpeed",
                                           "rotatorTurnSpeed",
                                           "rotatorTurnSpeedH",
                                           "wreckingBallAnimStart",
                                           "wreckingBallAnimSpeed",
                                           "platformQuadCount",
                                           "buildingsPos",
                                           "buildingRot",
                                           "buildingCrawlLocalPos",
                                           "keyPos",
                                           "finishlinePos",
                                           "isKeyActive"};

// Gives the tests a library of two tunings made in memory, a full sample layout and a way to write
// that sample to disk with one thing changed. Reading needs the library, because a layout file
// holds only the names of its tunings.
class LayoutFiles : public TempFolderTest {
 protected:
  void SetUp() override {
    auto fast = std::make_shared<AgentObjectData>();
    // The name has to equal the library key: it is what gets written into the layout, and reading
    // looks it up again by that key.
    fast->name = "fast";
    fast->agentHardness = AgentHardnessLevel::Insane;
    auto big = std::make_shared<AgentObjectData>();
    big->name = "big";
    big->agentHardness = AgentHardnessLevel::Giant;
    agents = {{"fast", fast}, {"big", big}};
  }

  // Traps of every kind, values that are not round in binary, a tuning shared by two chasers.
  SavedLevelData Sample() const {
    // The counts and lists have to agree with one another, since the reader refuses a mismatch:
    // three entries in each chaser list, seven in each trap list and three entries for the two
    // buildings' lists would not do, only two. A change to one belongs in its partners too.
    SavedLevelData d;
    d.agentsCount = 3;
    d.agentsPosition = {{0.1f, 1.5f, 20.0f}, {-1.2345678f, 1.5f, 24.5f}, {3e-5f, 1.5f, 987.6543f}};
    d.agentsRotation = {{0, 180, 0}, {0, 179.99f, 0}, {10, 20, 30}};
    d.agentsData = {agents.at("fast"), agents.at("big"), agents.at("fast")};
    d.trapCount = 7;
    // Each of the seven kinds appears once, so the parameter lists below hold one value apiece.
    // Gyotin and GyotinDouble have none.
    d.trapTypes = {TrapType::Door1,    TrapType::Rotator,      TrapType::WreckingBall, TrapType::Gyotin,
                   TrapType::RotatorH, TrapType::GyotinDouble, TrapType::Door2};
    for (int i = 0; i < 7; ++i) {
      d.trapPosition.push_back({0.3f * static_cast<float>(i), 1.5f, 30.0f + 7.7f * static_cast<float>(i)});
      d.trapRotation.push_back({0, 15.5f * static_cast<float>(i), 0});
    }
    d.door1TurnSpeed = {90.5f};
    d.door2TurnSpeed = {-75};
    d.rotatorTurnSpeed = {120};
    d.rotatorTurnSpeedH = {0.7f};
    d.wreckingBallAnimStart = {0.25f};
    d.wreckingBallAnimSpeed = {1.1f};
    d.platformQuadCount = 17;
    d.buildingsPos = {{-9, 0, 12}, {9, 0, 36}};
    d.buildingRot = {{0, 90, 0}, {0, 270, 0}};
    d.buildingCrawlLocalPos = {{0, 3, -2.5f}, {0, 4.1f, -2.5f}};
    d.keyPos = {0, 2, 60.3f};
    d.finishlinePos = {0, 1.5f, 130};
    d.isKeyActive = true;
    return d;
  }
  // Writes the JSON directly and not through LayoutFile::Write, so that broken values reach the
  // disk as the test made them. An empty function, the default, leaves the sample whole. The file
  // name is the same every time, so a later call replaces the earlier file.
  fs::path WriteSample(const std::function<void(ojson&)>& change = {}) {
    ojson j = LayoutFile::ToJson(Sample());
    if (change) change(j);
    fs::path file = dir / "layout_03.json";
    std::ofstream(file) << j.dump(2);
    return file;
  }

  // Shared by Sample and the reader, so a layout read back can point to the very tunings the
  // sample holds.
  AgentObjectDataFile::Library agents;
};

// Uses EXPECT throughout, so one run reports every field that differs. The name is left out, as
// the sample has none and the reader sets it from the file. A field added to the layout needs a
// line here and an entry in kFieldOrder, or its loss would go unnoticed by this comparison.
void ExpectSame(const SavedLevelData& a, const SavedLevelData& b) {
  EXPECT_EQ(a.agentsCount, b.agentsCount);
  EXPECT_EQ(a.agentsPosition, b.agentsPosition);
  EXPECT_EQ(a.agentsRotation, b.agentsRotation);
  EXPECT_EQ(a.agentsData, b.agentsData) << "the same shared tunings, not copies";
  EXPECT_EQ(a.trapCount, b.trapCount);
  EXPECT_EQ(a.trapPosition, b.trapPosition);
  EXPECT_EQ(a.trapRotation, b.trapRotation);
  EXPECT_EQ(a.trapTypes, b.trapTypes);
  EXPECT_EQ(a.door1TurnSpeed, b.door1TurnSpeed);
  EXPECT_EQ(a.door2TurnSpeed, b.door2TurnSpeed);
  EXPECT_EQ(a.rotatorTurnSpeed, b.rotatorTurnSpeed);
  EXPECT_EQ(a.rotatorTurnSpeedH, b.rotatorTurnSpeedH);
  EXPECT_EQ(a.wreckingBallAnimStart, b.wreckingBallAnimStart);
  EXPECT_EQ(a.wreckingBallAnimSpeed, b.wreckingBallAnimSpeed);
  EXPECT_EQ(a.platformQuadCount, b.platformQuadCount);
  EXPECT_EQ(a.buildingsPos, b.buildingsPos);
  EXPECT_EQ(a.buildingRot, b.buildingRot);
  EXPECT_EQ(a.buildingCrawlLocalPos, b.buildingCrawlLocalPos);
  EXPECT_EQ(a.keyPos, b.keyPos);
  EXPECT_EQ(a.finishlinePos, b.finishlinePos);
  EXPECT_EQ(a.isKeyActive, b.isKeyActive);
}
}  // namespace

TEST_F(LayoutFiles, AWrittenLayoutReadsBackExactlyWithItsFieldsInOrder) {
  fs::path file = dir / "layout_03.json";
  std::string error;
  ASSERT_TRUE(LayoutFile::Write(file.string(), Sample(), error)) << error;
  auto back = LayoutFile::Read(file.string(), agents, error);
  ASSERT_TRUE(back) << error;
  // The name comes from the file's name without its extension, not from a field in it.
  EXPECT_EQ(back->name, "layout_03");
  ExpectSame(*back, Sample());

  std::ifstream in(file);
  // The ordered JSON type keeps keys as they stand in the file; the plain one sorts them, and the
  // comparison of the order would mean nothing.
  ojson j = ojson::parse(in);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, kFieldOrder);
  // Tunings are stored by name, so a tuning shared by two chasers appears twice and becomes one
  // shared object again when read.
  EXPECT_EQ(j["agentsData"], ojson({"fast", "big", "fast"}));
  EXPECT_EQ(j["trapTypes"][2], "WreckingBall");
  // Widened to a double, 0.1f would print as 0.10000000149011612. The text has to be the short
  // form that still reads back to the same float.
  EXPECT_EQ(j["agentsPosition"][0].dump(), "[0.1,1.5,20.0]") << "floats are written as people would type them";
}

TEST_F(LayoutFiles, ABrokenLayoutIsRefusedNamingTheFileAndTheField) {
  // One change to the good sample, with the whole error expected after the file's path.
  struct Case {
    const char* what;
    std::function<void(ojson&)> change;
    std::string field;
  };
  // List errors name the element by its index from 0. A list of the wrong length is reported as a
  // whole, with the length it should have and where that comes from: a count field, the number of
  // traps of a kind, or the number of buildings.
  const Case cases[] = {
      {"a missing field", [](ojson& j) { j.erase("keyPos"); }, "field 'keyPos': missing"},
      {"a count of the wrong type", [](ojson& j) { j["trapCount"] = "seven"; }, "field 'trapCount': expected an integer"},
      {"a short vector",
       [](ojson& j) {
         j["agentsPosition"][1] = ojson::array({1, 2});
       },
       "field 'agentsPosition[1]': expected 3 numbers (x, y, z)"},
      {"a count that does not match", [](ojson& j) { j["agentsCount"] = 4; },
       "field 'agentsPosition': has 3 entries, expected 4 (agentsCount)"},
      {"an unknown tuning", [](ojson& j) { j["agentsData"][2] = "ghost"; }, "field 'agentsData[2]': no chaser tuning 'agents/ghost.json'"},
      {"an unknown trap kind", [](ojson& j) { j["trapTypes"][4] = "Spinner"; }, "field 'trapTypes[4]': unknown trap kind 'Spinner'"},
      {"a parameter too many", [](ojson& j) { j["door1TurnSpeed"].push_back(80); },
       "field 'door1TurnSpeed': has 2 entries, expected 1 (one per Door1 trap)"},
      {"a parameter missing", [](ojson& j) { j["wreckingBallAnimSpeed"] = ojson::array(); },
       "field 'wreckingBallAnimSpeed': has 0 entries, expected 1 (one per WreckingBall trap)"},
      {"a building without its ledge", [](ojson& j) { j["buildingCrawlLocalPos"].erase(1); },
       "field 'buildingCrawlLocalPos': has 1 entries, expected 2 (one per building)"},
  };
  for (const Case& c : cases) {
    fs::path file = WriteSample(c.change);
    std::string error;
    EXPECT_FALSE(LayoutFile::Read(file.string(), agents, error)) << c.what;
    // The whole message is compared, so a second complaint after the first, or a different
    // wording, fails the case.
    EXPECT_EQ(error, file.string() + ": " + c.field) << c.what;
  }
  fs::path garbage = dir / "layout_09.json";
  std::ofstream(garbage) << "{ \"agentsCount\": 3,";
  std::string error;
  EXPECT_FALSE(LayoutFile::Read(garbage.string(), agents, error));
  EXPECT_EQ(error, garbage.string() + ":1:20: not valid JSON (the text ends early)");
}

// What the level scene cannot hold, or what would sink the game (a nav bake over a building at
// 1e30, a crowd loop to a finish line that far), is refused as the file is read.
TEST_F(LayoutFiles, ALayoutBeyondItsBoundsOrTheWorldIsRefused) {
  // Makes the list n copies of its first entry. That entry is copied out first, because assigning
  // the empty array destroys the one the list holds.
  auto repeat = [](ojson& list, size_t n) {
    const ojson first = list[0];
    list = ojson::array();
    for (size_t i = 0; i < n; ++i) list.push_back(first);
  };
  struct Case {
    const char* what;
    std::function<void(ojson&)> change;
    std::string field;
  };
  // The oversized count, 4294967304, is 2^32 + 8 and would turn into a plausible 8 if cut to 32
  // bits; it has to be refused before that. Coordinates are named down to the axis, so [1][0] is
  // the x of the second entry. Values that fit a float but lie outside the world get a different
  // message from those like 1e39 that no float holds.
  const Case cases[] = {
      {"more traps of a kind than a layout holds",
       [&](ojson& j) {
         // The count and the lists of positions, rotations and kinds grow together, so they still
         // agree. The Door1 speed list keeps its one entry, which means the limit has to be
         // checked before the lengths of the parameter lists for this message to appear.
         j["trapCount"] = 101;
         for (const char* f : {"trapPosition", "trapRotation"}) repeat(j[f], 101);
         j["trapTypes"] = ojson::array();
         // The indexes run from 0 to 100, so the 101st trap, the first over the limit, is
         // trapTypes[100].
         for (int i = 0; i < 101; ++i) j["trapTypes"].push_back("Door1");
       },
       "field 'trapTypes[100]': 101 Door1 traps, a layout holds at most 100"},
      {"more chasers than a layout holds",
       [&](ojson& j) {
         // The count is raised along with its three lists, so that the limit is broken and not the
         // match between them.
         j["agentsCount"] = 901;
         for (const char* f : {"agentsPosition", "agentsRotation", "agentsData"}) repeat(j[f], 901);
       },
       "field 'agentsCount': 901 chasers, a layout holds at most 900"},
      {"more buildings than a layout holds",
       [&](ojson& j) {
         // Buildings have no count field; the length of buildingsPos is the count. The other two
         // lists grow with it so that they still match.
         for (const char* f : {"buildingsPos", "buildingRot", "buildingCrawlLocalPos"}) repeat(j[f], 501);
       },
       "field 'buildingsPos': 501 buildings, a layout holds at most 500"},
      {"more tiles than a layout holds", [](ojson& j) { j["platformQuadCount"] = 121; },
       "field 'platformQuadCount': 121 tiles, a layout holds at most 120"},
      {"a count beyond an int", [](ojson& j) { j["agentsCount"] = 4294967304ull; },
       "field 'agentsCount': expected an integer from -2147483648 to 2147483647"},
      {"a building far out", [](ojson& j) { j["buildingsPos"][1][0] = 1e5; },
       "field 'buildingsPos[1][0]': 100000.0 is outside the world (x from -250.0 to 250.0 m)"},
      {"a building at 1e30", [](ojson& j) { j["buildingsPos"][0][1] = 1e30; },
       "field 'buildingsPos[0][1]': 1e+30 is outside the world (y from -250.0 to 250.0 m)"},
      {"a finish line at 1e30", [](ojson& j) { j["finishlinePos"][2] = 1e30; },
       "field 'finishlinePos[2]': 1e+30 is outside the world (z from -250.0 to 1000.0 m)"},
      {"a chaser behind the start", [](ojson& j) { j["agentsPosition"][2][2] = -300; },
       "field 'agentsPosition[2][2]': -300 is outside the world (z from -250.0 to 1000.0 m)"},
      {"a roof far above its building", [](ojson& j) { j["buildingCrawlLocalPos"][0][1] = 400; },
       "field 'buildingCrawlLocalPos[0][1]': 400 is outside the world (y from -250.0 to 250.0 m)"},
      {"a speed no float holds", [](ojson& j) { j["door2TurnSpeed"][0] = 1e39; }, "field 'door2TurnSpeed[0]': expected a finite number"},
      {"a rotation no float holds", [](ojson& j) { j["trapRotation"][3][1] = -1e300; },
       "field 'trapRotation[3][1]': expected a finite number"},
  };
  for (const Case& c : cases) {
    fs::path file = WriteSample(c.change);
    std::string error;
    EXPECT_FALSE(LayoutFile::Read(file.string(), agents, error)) << c.what;
    EXPECT_EQ(error, file.string() + ": " + c.field) << c.what;
  }
  // At the bounds themselves, a layout is read.
  fs::path edge = WriteSample([](ojson& j) {
    // The bounds are inclusive: x sits on its lower limit, y and z on their upper ones.
    j["buildingsPos"][0] = {-250.0, 250.0, 1000.0};
    j["platformQuadCount"] = 60;
  });
  std::string error;
  EXPECT_TRUE(LayoutFile::Read(edge.string(), agents, error)) << error;
}

TEST_F(LayoutFiles, ATuningRoundTripsAndAnUnknownHardnessIsRefused) {
  AgentObjectData giant;
  // The file is to be named giant.json, and the tuning gets no name here: the one checked below
  // comes from the file.
  giant.AgentRadius = 6;
  giant.AgentFollowRadius = 12;
  giant.AgentMovementSpeed = 5;
  giant.AgentActivationDistance = 17.5f;
  giant.AgentColor = Color(0.55f, 0.3f, 0.85f, 1.0f);
  giant.agentHardness = AgentHardnessLevel::Giant;
  fs::path file = dir / "giant.json";
  std::string error;
  ASSERT_TRUE(AgentObjectDataFile::Write(file.string(), giant, error)) << error;
  auto back = AgentObjectDataFile::Read(file.string(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->name, "giant");
  EXPECT_EQ(back->AgentRadius, 6);
  EXPECT_EQ(back->AgentFollowRadius, 12);
  EXPECT_EQ(back->AgentMovementSpeed, 5);
  // Exact comparison is meant: 17.5 has an exact binary form, and the written text has to give the
  // same float back.
  EXPECT_EQ(back->AgentActivationDistance, 17.5f);
  EXPECT_EQ(back->AgentColor, giant.AgentColor);
  EXPECT_EQ(back->agentHardness, AgentHardnessLevel::Giant);

  // Starts from valid JSON and changes one field, so the hardness is the only thing to refuse.
  // Writing it replaces the good file under the same path.
  ojson j = AgentObjectDataFile::ToJson(giant);
  j["agentHardness"] = "Colossal";
  std::ofstream(file) << j.dump();
  EXPECT_FALSE(AgentObjectDataFile::Read(file.string(), error));
  EXPECT_EQ(error, file.string() + ": field 'agentHardness': unknown hardness 'Colossal'");
}

// The committed layouts: gentle first levels, then a climb that uses every kind somewhere.
TEST(CommittedLayouts, ClimbInDifficultyAndUseEveryTrapKindAndHardness) {
  std::vector<std::shared_ptr<const SavedLevelData>> layouts;
  // The element is taken by non-const reference because its layout is moved out below. The order
  // of the results matters, as the checks compare each layout with the one before it.
  for (LayoutFile::Loaded& l : LayoutFile::ReadEach(AssetPaths::Root())) {
    ASSERT_TRUE(l.data) << l.error;
    layouts.push_back(std::move(l.data));
  }
  // Stops the test on a wrong number, since the last check reads layouts[29].
  ASSERT_EQ(layouts.size(), 30u);
  std::set<TrapType> kinds;
  std::set<AgentHardnessLevel> hardness;
  int keys = 0;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const SavedLevelData& l = *layouts[i];
    // The first 9 characters drop the extension: "layout_07.json" gives "layout_07". Position and
    // name have to agree, so a gap or a wrong order in the folder shows here.
    EXPECT_EQ(l.name, LayoutFile::FileName(static_cast<int>(i)).substr(0, 9));
    kinds.insert(l.trapTypes.begin(), l.trapTypes.end());
    for (const auto& a : l.agentsData) hardness.insert(a->agentHardness);
    // A bool adds as 0 or 1, so this counts the layouts with an active key.
    keys += l.isKeyActive;
    if (i < 3) {
      EXPECT_LE(l.agentsCount, 5) << l.name << " is one of the gentle first levels";
      EXPECT_LE(l.trapCount, 3) << l.name;
    } else {
      // From the fourth layout on, each is compared with its predecessor, so layout 3 is measured
      // against layout 2. Equal numbers pass: the climb may pause but not drop. Only the counts of
      // chasers, traps and tiles are held to it.
      const SavedLevelData& before = *layouts[i - 1];
      EXPECT_GE(l.agentsCount, before.agentsCount) << l.name;
      EXPECT_GE(l.trapCount, before.trapCount) << l.name;
      EXPECT_GE(l.platformQuadCount, before.platformQuadCount) << l.name;
    }
    // The key has to lie before the finish line along z, or the run would end before reaching it.
    EXPECT_GT(l.finishlinePos.z, l.keyPos.z) << l.name;
  }
  // The set drops repeats, so its size is the number of different kinds used anywhere; 7 matches
  // the kinds the sample layout lists.
  EXPECT_EQ(kinds.size(), 7u);
  EXPECT_EQ(hardness.size(), 6u);
  // Between 8 and 12 of the 30 layouts carry an active key, so adding or removing keys has to stay
  // within that range.
  EXPECT_GE(keys, 8);
  EXPECT_LE(keys, 12);
  // The steps above may all be equal, so this asks for a real climb: if the first layout has 5
  // chasers, the last needs at least 16.
  EXPECT_GT(layouts[29]->agentsCount, 3 * layouts[0]->agentsCount);
}
