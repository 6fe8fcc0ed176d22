/*
 * Saves a small clip to a temporary folder, loads it back and checks both an intact round trip and
 * the refusal of damaged files. SetUp writes a JSON config and a raw texture file under one name;
 * a test then loads them as they are, or first alters one of them through Edit or a direct write.
 * A refusal must return no config and log an error that names the file and the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GPUAnimTestData.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "platform/core/Log.h"
#include "TempFolder.h"

using gpuanim_test::MakeConfig;
using gpuanim_test::MakeRaw;

namespace {

class GPUAnimationAssetLoaderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    config = MakeConfig(30, 1.0f, true, 3);
    config->frames[2].rootMotionDeltaPositionL = 0.25f;
    config->frames[2].rootMotionDeltaRotation = Quaternion::AngleAxis(30, Vector3::up());
    config->bones[1].parentBoneIndex = 0;
    config->bones[1].name = "Hips";
    ASSERT_TRUE(GPUAnimationAssetLoader::SaveConfig(*config, Path("Clip.json")));
    ASSERT_TRUE(GPUAnimationAssetLoader::SaveRawData(MakeRaw(*config)->bytes, Path("Clip.bytes")));
  }
  std::string Path(const std::string& file) const { return (dir / file).string(); }

  // Rewrites the saved clip's JSON through `edit`.
  void Edit(const std::function<void(nlohmann::json&)>& edit) const {
    nlohmann::json doc;
    {
      // The inner scope closes the reader before the same file is opened for writing.
      std::ifstream in(Path("Clip.json"));
      doc = nlohmann::json::parse(in);
    }
    edit(doc);
    std::ofstream(Path("Clip.json")) << doc.dump();
  }

  std::shared_ptr<GPUAnimationConfig> config;
};

TEST_F(GPUAnimationAssetLoaderTest, SavedClipLoadsBackEqual) {
  GPUAnimationClipAssets loaded = GPUAnimationAssetLoader::LoadClip(dir.string(), "Clip");
  ASSERT_TRUE(loaded.config);
  const GPUAnimationConfig& c = *loaded.config;
  EXPECT_EQ(c.length, config->length);
  EXPECT_EQ(c.frames.size(), config->frames.size());
  EXPECT_EQ(c.bones[1].name, "Hips");
  EXPECT_EQ(c.bones[1].parentBoneIndex, 0);
  EXPECT_FLOAT_EQ(c.frames[2].rootMotionDeltaPositionL, 0.25f);
  EXPECT_LT(Quaternion::Angle(c.frames[2].rootMotionDeltaRotation, Quaternion::AngleAxis(30, Vector3::up())), 1e-3f);
  // MakeConfig raises frame f by 0.01 * f, so frame 5 has 0.05 in column 3, row 1.
  EXPECT_FLOAT_EQ(c.frames[5].matrices[2][3][1], 0.05f);
  EXPECT_EQ(loaded.rawData->bytes, MakeRaw(*config)->bytes);
}

TEST_F(GPUAnimationAssetLoaderTest, BadDataIsRefusedNamingFileAndField) {
  struct Case {
    const char* field;
    std::function<void(nlohmann::json&)> edit;
  };
  // One defect each: as a parent, 3 is the first index past the three bones, and erasing one frame
  // leaves 29 where fps and length give 30.
  const Case cases[] = {
      {"'fps'", [](nlohmann::json& d) { d.erase("fps"); }},
      {"'isLoop'", [](nlohmann::json& d) { d["isLoop"] = 1; }},
      {"'frames'", [](nlohmann::json& d) { d["frames"].erase(0); }},
      {"'frames[1].matrices[2]'", [](nlohmann::json& d) { d["frames"][1]["matrices"][2].erase(0); }},
      {"'bones[1].parentBoneIndex'", [](nlohmann::json& d) { d["bones"][1]["parentBoneIndex"] = 3; }},
      {"'rootBoneIndex'", [](nlohmann::json& d) { d["rootBoneIndex"] = -1; }},
      {"'textureWidth'", [](nlohmann::json& d) { d["textureWidth"] = 1; }},
  };
  for (const Case& k : cases) {
    // Writes the clip afresh, so each case has only its own defect and not those of earlier ones.
    SetUp();
    Edit(k.edit);
    // Opened per case, so an error logged for an earlier field cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(GPUAnimationAssetLoader::LoadConfig(Path("Clip.json"))) << k.field;
    EXPECT_TRUE(log.Contains(LogLevel::Error, Path("Clip.json") + ": field " + k.field)) << k.field;
  }
}

TEST_F(GPUAnimationAssetLoaderTest, RawBytesMustFillTheTexture) {
  std::ofstream(Path("Clip.bytes"), std::ios::binary | std::ios::trunc) << "short";
  LogCapture log;
  // The JSON is still valid here; the five bytes of raw data alone make the whole clip fail to
  // load.
  EXPECT_FALSE(GPUAnimationAssetLoader::LoadClip(dir.string(), "Clip").config);
  EXPECT_TRUE(log.Contains(LogLevel::Error, Path("Clip.bytes")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'textureWidth'"));
}

}  // namespace
