// Stands of spectators drawn on a real GL context: both kinds put their crowd on the stand's
// top and draw it, the instanced one in a handful of calls; a baked spectator moves on screen.
#include <gtest/gtest.h>

#include "../../platform/render/GlFixture.h"
#include "content/crowd/CrowdTemplates.h"
#include "content/crowd/SpectatorStand.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"

namespace {

// Draws spectators and judges them by the pixels read back from the frame. SetUp makes the camera
// and the sun, and the tests call it again for each case, so every case starts with new ones.
// Differing compares two such readings: an empty stand against a full one, or one spectator at two
// moments of its clip. Both readings of a pair must come from the same camera and light, or the
// count would include more than the crowd or the pose.
class SpectatorStandRenderTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    camera = MakeCamera({0, 5, 13}, {0, 1.8f, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 200, 0});
  }
  std::vector<uint8_t> Pixels() const { return context()->device().ReadPixels(0, 0, kWidth, kHeight); }
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    // Steps through four bytes per pixel; the bound keeps the reads of all three colour channels
    // inside the buffer.
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
      // The comparison adds 0 or 1 per pixel. Channel differences of 8, 8 and 8 sum to 24 and do
      // not count; 9, 8 and 8 do. Alpha is ignored.
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
    }
    return n;
  }
  Camera* camera = nullptr;
};

struct StandCase {
  const char* name;
  SpectatorCrowdKind kind;
  int spectators;
  /// [Units: degrees]
  float yaw;
  /// Draw calls allowed for the whole frame, stand included; -1 for one per part.
  int maxDrawCalls;
};

TEST_F(SpectatorStandRenderTest, BothKindsFillTheStandTopAndDrawIt) {
  const StandCase cases[] = {
      {"instanced", SpectatorCrowdKind::Instanced, 200, 0.0f, 12},
      {"skinned", SpectatorCrowdKind::Skinned, 20, 25.0f, -1},
  };
  for (const StandCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Starts after SetUp, so only messages from placing and drawing the stands are counted.
    LogCapture log;
    SpectatorStandSpec layout;
    layout.kind = c.kind;
    layout.yaw = c.yaw;
    layout.position = {0.5f, 0, -1};
    // A stand without spectators gives the reference picture, so the later difference comes from
    // the crowd and not from the stand itself.
    layout.spectators = 0;
    GameObject* empty = SpectatorStand::Place(layout);
    Frame();
    const std::vector<uint8_t> bare = Pixels();
    Object::Destroy(empty);
    // Runs a frame after the removal, so the empty stand is gone before the full one goes up in
    // the same place.
    Frame();
    layout.spectators = c.spectators;
    GameObject* stand = SpectatorStand::Place(layout);
    Frame();
    Frame();
    Transform* crowd = stand->transform()->Find("Crowd");
    ASSERT_TRUE(crowd);
    ASSERT_EQ(crowd->childCount(), c.spectators);
    for (int i = 0; i < crowd->childCount(); ++i) {
      // Measured in the stand's own space, because the stand is moved and, in the skinned case,
      // turned by 25 degrees; the width and depth limits hold only along its own axes.
      const Vector3 local = stand->transform()->InverseTransformPoint(crowd->GetChild(i)->position());
      ASSERT_LE(std::fabs(local.x), layout.width / 2);
      ASSERT_LE(std::fabs(local.z), layout.depth / 2);
      ASSERT_NEAR(local.y, layout.height, 1e-3f) << "standing on the top";
      // The cheer sways the baked spectators' facing by up to 12 degrees.
      ASSERT_GT(Vector3::Dot(crowd->GetChild(i)->forward(), stand->transform()->forward()), 0.95f) << "facing out of the stand";
    }
    EXPECT_GE(RenderStats::objectsDrawn, c.spectators);
    // A negative limit skips the check. For the instanced case, 200 spectators within 12 calls is
    // possible only if the copies are batched.
    if (c.maxDrawCalls >= 0) {
      EXPECT_LE(RenderStats::drawCalls, c.maxDrawCalls);
    }
    EXPECT_GT(Differing(bare, Pixels()), 300) << "the crowd covers part of the view";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST_F(SpectatorStandRenderTest, BakedSpectatorChangesPoseOverItsClip) {
  for (SpectatorClip clip : {SpectatorClip::Cheer, SpectatorClip::Idle}) {
    SetUp();
    // Moves in from 13 m to 2.6 m, so a single spectator covers enough pixels for its change of
    // pose to be counted.
    camera->transform()->SetPosition({0, 1.0f, 2.6f});
    camera->transform()->LookAt(Vector3(0, 0.9f, 0));
    GameObject* fan = CrowdTemplates::InstancedSpectator(clip)();
    fan->transform()->SetEulerAngles({0, 180, 0});  // facing the camera
    const float length = BakedSpectator::Default()->clip(clip).config->length;
    Frame();
    const std::vector<uint8_t> first = Pixels();
    // Advances a quarter of the clip; a whole length could bring a looping clip back to the pose
    // it started from.
    engine().RunFrame(length / 4);
    Frame();
    EXPECT_GT(Differing(first, Pixels()), 40) << (clip == SpectatorClip::Cheer ? "cheer" : "idle");
  }
}

}  // namespace
