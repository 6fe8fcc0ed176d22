// From an arrangement file to a layout file: the arranged objects are built with the real
// prefabs, captured and written; a broken arrangement is refused with its file and field named
// and nothing written; the layout_capture tool's check notices a layout that is not a capture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/LayoutCapture.h"
#include "flow/LayoutFile.h"
#include "platform/core/Engine.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// Drives the path from an arrangement to a layout and back. A test starts from one known-good
// arrangement, edits its JSON, saves it in a temporary folder and captures it. It then compares
// either the layout read back or the error text. Chaser tunings are written and loaded during
// set-up, because a chaser names its tuning and the layout reader resolves that name through the
// loaded library. The last tests leave the file front end: one captures inside a live engine, the
// other runs the command-line tool as a process of its own.
class ArrangementCapture : public TempFolderTest {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "agents");
    fs::create_directories(dir / "arrangements");
    std::string error;
    // A failed assertion here ends the set-up, and the test framework then skips the test body, so
    // no test runs on half a library.
    for (auto [name, hardness] : {std::pair{"easy", AgentHardnessLevel::Easy}, std::pair{"giant", AgentHardnessLevel::Giant}}) {
      AgentObjectData tuning;
      tuning.agentHardness = hardness;
      ASSERT_TRUE(AgentObjectDataFile::Write((dir / "agents" / (std::string(name) + ".json")).string(), tuning, error)) << error;
    }
    // Reading the folder back keys the library by file name without the extension, which is why
    // the tests look tunings up as "easy" and "giant".
    ASSERT_TRUE(AgentObjectDataFile::ReadFolder((dir / "agents").string(), tunings, error)) << error;
  }

  // Two chasers around a building, the traps Door1, Rotator, Door1, WreckingBall, Gyotin, an
  // inactive key and the finish line.
  static json Arrangement() {
    // The tests address these objects by index: 2 is the Rotator, 4 the Building, 8 the Key, 9 the
    // FinishLine. Moving or adding one shifts the expected field names in the error cases, and
    // also the counts behind the cases that add 99 doors or 899 chasers.
    return {{"name", "layout_small"},
            {"platformTiles", 7},
            {"objects",
             {{{"kind", "Chaser"}, {"position", {1.0, 1.5, 20.0}}, {"rotation", {0, 180, 0}}, {"tuning", "easy"}},
              {{"kind", "Door1"}, {"position", {-2.8, 1.5, 30.5}}, {"rotation", {0, -90, 0}}, {"rotationSpeed", 90}},
              {{"kind", "Rotator"}, {"position", {1.5, 1.5, 40}}, {"rotation", {0, 45, 0}}, {"rotationSpeed", 45.5}},
              {{"kind", "Door1"}, {"position", {2.8, 1.5, 50}}, {"rotation", {0, 0, 0}}, {"rotationSpeed", 110}},
              {{"kind", "Building"}, {"position", {-9, 0, 12}}, {"rotation", {0, 90, 0}}, {"roof", {0, 3, -2.5}}},
              {{"kind", "Chaser"}, {"position", {-0.5, 1.5, 24}}, {"rotation", {0, 180, 0}}, {"tuning", "giant"}},
              {{"kind", "WreckingBall"}, {"position", {0, 1.5, 60}}, {"rotation", {0, 0, 0}}, {"animStart", 0.25}, {"animSpeed", 1.1}},
              {{"kind", "Gyotin"}, {"position", {0, 1.5, 70}}, {"rotation", {0, 0, 0}}},
              {{"kind", "Key"}, {"position", {0, 2, 65}}, {"active", false}},
              {{"kind", "FinishLine"}, {"position", {0, 1.5, 90}}}}}};
  }
  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before a capture opens it. Saving again under the same name replaces the earlier arrangement.
  fs::path Save(const json& arrangement, const std::string& file = "small.json") {
    fs::path path = dir / "arrangements" / file;
    std::ofstream(path) << arrangement.dump(2);
    return path;
  }
  // Captures through the file front end and reads the layout back as the game does.
  std::shared_ptr<SavedLevelData> CaptureAndRead(const json& arrangement) {
    fs::path out = dir / "layout.json";
    std::string error;
    // The ASSERT macros return without a value and so cannot be used in a function that returns
    // one. A failure is recorded here and the null layout goes back to the caller, whose own
    // ASSERT_TRUE stops the test.
    EXPECT_TRUE(LayoutCapture::CaptureFile(Save(arrangement).string(), out.string(), error)) << error;
    auto layout = LayoutFile::Read(out.string(), tunings, error);
    EXPECT_TRUE(layout) << error;
    return layout;
  }

  // Passed to the layout reader, which hands out these same shared tunings; the tests compare them
  // by pointer.
  AgentObjectDataFile::Library tunings;
};
}  // namespace

TEST_F(ArrangementCapture, TheLayoutHoldsTheArrangedObjectsAndTheirParameters) {
  auto d = CaptureAndRead(Arrangement());
  ASSERT_TRUE(d);
  EXPECT_FALSE(Engine::HasCurrent()) << "the capture's own engine is gone";

  EXPECT_EQ(d->agentsCount, 2);
  // Shared pointers compare by address, so equal copies would fail. The order is that of the
  // chasers in the arrangement, objects 0 and 5, whatever stands between them.
  EXPECT_EQ(d->agentsData, (std::vector<std::shared_ptr<const AgentObjectData>>{tunings.at("easy"), tunings.at("giant")}));
  EXPECT_EQ(d->agentsPosition[1], Vector3(-0.5f, 1.5f, 24.0f));
  EXPECT_EQ(d->trapTypes,
            (std::vector<TrapType>{TrapType::Door1, TrapType::Rotator, TrapType::Door1, TrapType::WreckingBall, TrapType::Gyotin}));
  // A parameter list has one entry for each trap of its kind, not one for each trap. Here five
  // traps give two Door1 speeds, so the second entry, 110, belongs to trapTypes[2].
  EXPECT_EQ(d->door1TurnSpeed, (std::vector<float>{90, 110})) << "the first and third trap";
  EXPECT_EQ(d->rotatorTurnSpeed, (std::vector<float>{45.5f}));
  EXPECT_TRUE(d->door2TurnSpeed.empty() && d->rotatorTurnSpeedH.empty());
  EXPECT_EQ(d->wreckingBallAnimStart, (std::vector<float>{0.25f}));
  EXPECT_EQ(d->wreckingBallAnimSpeed, (std::vector<float>{1.1f}));
  // Positions and rotations run parallel to trapTypes, so index 0 is objects[1], the first Door1.
  // Its authored angle of -90 comes back as -90 + 360 = 270.
  EXPECT_EQ(d->trapPosition[0], Vector3(-2.8f, 1.5f, 30.5f));
  // Angles come back exactly as authored, in [0, 360), not as the quaternion's float noise.
  EXPECT_EQ(d->trapRotation[0], Vector3(0, 270, 0));
  EXPECT_EQ(d->trapRotation[1], Vector3(0, 45, 0));
  EXPECT_EQ(d->agentsRotation[0], Vector3(0, 180, 0));
  EXPECT_EQ(d->buildingRot[0], Vector3(0, 90, 0));
  EXPECT_EQ(d->buildingsPos[0], Vector3(-9, 0, 12));
  // The roof point is local to its building: it comes back as authored, neither moved by the
  // building's position (-9, 0, 12) nor turned by its 90 degrees.
  EXPECT_EQ(d->buildingCrawlLocalPos[0], Vector3(0, 3, -2.5f));
  EXPECT_EQ(d->platformQuadCount, 7);
  EXPECT_FALSE(d->isKeyActive);
  EXPECT_EQ(d->keyPos, Vector3(0, 2, 65)) << "an inactive key keeps its position";
  EXPECT_EQ(d->finishlinePos, Vector3(0, 1.5f, 90));
}

TEST_F(ArrangementCapture, AnArrangementWithoutTrapsHasNoTrapsAndEmptyLists) {
  json a = Arrangement();
  json kept = json::array();
  for (const json& o : a["objects"]) {
    // The Key has to stay in the filtered list, since an arrangement without one is refused.
    if (o["kind"] == "Chaser" || o["kind"] == "Building" || o["kind"] == "Key" || o["kind"] == "FinishLine") kept.push_back(o);
  }
  a["objects"] = kept;
  auto d = CaptureAndRead(a);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->trapCount, 0);
  EXPECT_TRUE(d->trapTypes.empty() && d->trapPosition.empty());
  // The loop takes pointers so that no list is copied; the braced list compiles only while all six
  // share one type.
  for (const auto* list : {&d->door1TurnSpeed, &d->door2TurnSpeed, &d->rotatorTurnSpeed, &d->rotatorTurnSpeedH, &d->wreckingBallAnimStart,
                           &d->wreckingBallAnimSpeed}) {
    EXPECT_TRUE(list->empty());
  }
  EXPECT_EQ(d->agentsCount, 2);
}

TEST_F(ArrangementCapture, ABrokenArrangementIsRefusedWithItsFieldNamedAndNothingWritten) {
  // One edit that breaks the good arrangement, with the words the error must have right after the
  // file's path.
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"speed not a number", [](json& a) { a["objects"][2]["rotationSpeed"] = "fast"; },
       "field 'objects[2].rotationSpeed': expected a number"},
      {"missing speed", [](json& a) { a["objects"][3].erase("rotationSpeed"); }, "field 'objects[3].rotationSpeed': missing"},
      {"unknown tuning", [](json& a) { a["objects"][5]["tuning"] = "nightmare"; },
       "field 'objects[5].tuning': no chaser tuning 'agents/nightmare.json'"},
      {"unknown kind", [](json& a) { a["objects"][1]["kind"] = "Spinner"; }, "field 'objects[1].kind': unknown kind 'Spinner'"},
      {"field of another kind", [](json& a) { a["objects"][7]["rotationSpeed"] = 60; },
       "field 'objects[7].rotationSpeed': a Gyotin has no such field"},
      {"short vector", [](json& a) { a["objects"][0]["position"] = {1, 2}; }, "field 'objects[0].position': expected 3 numbers"},
      {"no key", [](json& a) { a["objects"].erase(8); }, "field 'objects': no Key"},
      {"two finish lines", [](json& a) { a["objects"].push_back(a["objects"][9]); }, "field 'objects[10].kind': a second FinishLine"},
      {"more tiles than a layout holds", [](json& a) { a["platformTiles"] = 121; }, "field 'platformTiles': expected 0 to 120"},
      {"name with a folder", [](json& a) { a["name"] = "../layout_00"; }, "field 'name': expected a file name"},
      {"a building at 1e30", [](json& a) { a["objects"][4]["position"][0] = 1e30; },
       "field 'objects[4].position[0]': 1e+30 is outside the world (x from -250.0 to 250.0 m)"},
      {"a finish line at 1e30", [](json& a) { a["objects"][9]["position"][2] = 1e30; },
       "field 'objects[9].position[2]': 1e+30 is outside the world (z from -250.0 to 1000.0 m)"},
      {"a roof far above", [](json& a) { a["objects"][4]["roof"][1] = 1e4; },
       "field 'objects[4].roof[1]': 10000.0 is outside the world (y from -250.0 to 250.0 m)"},
      {"a speed no float holds", [](json& a) { a["objects"][2]["rotationSpeed"] = 1e39; },
       "field 'objects[2].rotationSpeed': expected a finite number"},
      {"a 101st Door1",
       [](json& a) {
         // The arrangement already has two Door1 traps, so 99 copies make 101. The copies take
         // indexes 10 to 108, which puts the one over the limit at objects[108].
         for (int i = 0; i < 99; ++i) a["objects"].push_back(a["objects"][1]);
       },
       "field 'objects[108].kind': 101 Door1 traps, a layout holds at most 100"},
      {"more chasers than a layout holds",
       [](json& a) {
         // Two chasers plus 899 copies make 901. The last copy lands at index 10 + 898 = 908, the
         // one the error names.
         for (int i = 0; i < 899; ++i) a["objects"].push_back(a["objects"][0]);
       },
       "field 'objects[908].kind': 901 chasers, a layout holds at most 900"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one edit never adds to another.
    json a = Arrangement();
    c.edit(a);
    const fs::path in = Save(a);
    const fs::path out = dir / "layout.json";
    std::string error;
    EXPECT_FALSE(LayoutCapture::CaptureFile(in.string(), out.string(), error)) << c.what;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message has to begin with the path and the field, and may go on after them.
    EXPECT_EQ(error.rfind(in.string() + ": " + c.says, 0), 0u) << c.what << ": " << error;
    // The cases share one output path, so a layout written by one of them would also fail those
    // that follow.
    EXPECT_FALSE(fs::exists(out)) << c.what;
  }
}

TEST_F(ArrangementCapture, CapturesInARunningEngineLeaveNothingBehind) {
  Engine engine;
  // One frame runs before the count, so that whatever the engine sets up or clears away in its
  // first frame does not count as left by the capture.
  engine.RunFrame(0.02f);
  const size_t before = engine.objects().size();
  const LayoutCapture capture(tunings);
  const fs::path in = Save(Arrangement());
  std::string error;
  // The second capture runs in the same engine as the first, so anything the first one left would
  // be there to disturb it or to add to the count.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(capture.Capture(in.string(), error)) << error;
  // A further frame passes before counting again, which leaves room for objects whose removal
  // waits for the frame to run.
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.objects().size(), before);
}

TEST_F(ArrangementCapture, TheToolsCheckListsALayoutThatIsNotTheCaptureOfItsArrangement) {
  // Two arrangements are saved so that the check at the end can be seen to name the altered layout
  // and leave the other one out.
  Save(Arrangement(), "small.json");
  json other = Arrangement();
  other["name"] = "layout_other";
  Save(other, "other.json");
  // Runs the built tool and returns its exit code, or -1 when it could not be started or did not
  // exit normally. Standard error is merged into the output, so messages are found whichever
  // stream they use.
  auto run = [&](const std::string& flags, std::string& output) {
    std::string cmd = TestPaths::BinaryDir() + "/layout_capture " + flags + " '" + (dir / "arrangements").string() + "' '" +
                      (dir / "layouts").string() + "' 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buf[512];
    output.clear();
    // The pipe is read to its end before it is closed; otherwise the tool could be cut off while
    // still writing. A read of 0 bytes ends the loop, and a pipe that failed to open skips it.
    for (size_t n; pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    // pclose gives a wait status, not the exit code: an exit with 1 arrives as 256, which
    // WEXITSTATUS turns back into 1.
    int status = pipe ? ::pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  ASSERT_EQ(run("", output), 0) << output;
  // The layouts take their names from the "name" field, not from the arrangement's file:
  // small.json becomes layout_small.json. The layouts folder is not made by the test, so the tool
  // has to create it.
  ASSERT_TRUE(fs::exists(dir / "layouts" / "layout_small.json") && fs::exists(dir / "layouts" / "layout_other.json")) << output;
  EXPECT_EQ(run("--check", output), 0) << output;

  // One space after the end leaves the JSON value as it was, so the check has to compare the text
  // of the files and not just what they parse to.
  std::ofstream(dir / "layouts" / "layout_other.json", std::ios::app) << " ";
  EXPECT_EQ(run("--check", output), 1);
  EXPECT_NE(output.find("layout_other.json: differs from the capture of"), std::string::npos) << output;
  EXPECT_EQ(output.find("layout_small.json"), std::string::npos) << output;
}
