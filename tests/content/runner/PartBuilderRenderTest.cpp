// Parts drawn on a real GL context against a white sky: an outlined builder rings each part
// with dark pixels and leaves the part's own colour inside; thin parts and a plain builder
// show no ring.
#include <gtest/gtest.h>

#include "../../platform/render/GlFixture.h"
#include "content/runner/PartBuilder.h"
#include "platform/render/Light.h"

namespace {

class PartBuilderRenderTest : public GlFixture {};

struct OutlineCase {
  const char* name;
  /// 0 for a builder without outline [Units: m].
  float width;
  Vector3 size;
  bool ringed;
};

TEST_F(PartBuilderRenderTest, AnOutlinedPartIsRingedInDarkAroundItsOwnColour) {
  const OutlineCase cases[] = {
      {"plain builder", 0.0f, {1, 1, 1}, false},
      {"outlined", 0.25f, {1, 1, 1}, true},
      {"too thin for a shell", 0.25f, {1, 1, 0.2f}, false},
  };
  const Color red = Color::FromBytes(220, 30, 30);
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Camera* camera = MakeCamera({0, 0, 3}, Vector3::zero());
    camera->backgroundColor = Color::white();
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({30, 160, 0});
    PartBuilder parts;
    if (c.width > 0) parts.SetOutline(c.width, Color::black());
    parts.Box("Part", nullptr, c.size, Vector3::zero(), red);
    Frame();

    const Rgba inside = PixelAt(*camera, {0, 0, c.size.z * 0.5f});
    EXPECT_GT(inside.r, inside.g + 80) << "the part keeps its colour";
    // Past the part's front edge, inside the shell's: 0.27 rad off the axis.
    for (const Vector3& beside : {Vector3(0.81f, 0, 0), Vector3(-0.81f, 0, 0), Vector3(0, 0.81f, 0), Vector3(0, -0.81f, 0)}) {
      const Rgba rim = PixelAt(*camera, beside);
      if (c.ringed) {
        EXPECT_LT(rim.luminance(), 40) << beside.x << "," << beside.y;
      } else {
        EXPECT_GT(rim.luminance(), 200) << beside.x << "," << beside.y;
      }
    }
  }
}

}  // namespace
