// A lit cube on a plane: light, shadow and fog show in the pixels.
#include "GlFixture.h"
#include "platform/render/Light.h"

#include <functional>

namespace {
class LitSceneTest : public GlFixture {
 public:
  void Build() {
    camera = MakeCamera({0, 5, -7}, {0, 0.5f, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 80, 0});  // shadow falls to the side, in view
    light = sun->AddComponent<Light>();
    light->shadowStrength = 0.8f;
    plane = MakeRenderer(Primitives::Plane(20, 20), Lit(Color(0.8f, 0.8f, 0.8f)), Vector3::zero());
    cube = MakeRenderer(Primitives::Box(), Lit(Color(0.9f, 0.2f, 0.2f)), {0, 0.5f, 0});
    RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
  }
  // Where the light's ray through the centre of the cube's top meets the plane: well inside
  // the shadow and clear of the cube itself.
  Vector3 ShadowPoint() const {
    Vector3 d = light->transform()->forward();
    Vector3 top = cube->transform()->position() + Vector3(0, 0.5f, 0);
    return top + d * (top.y / -d.y);
  }
  Camera* camera = nullptr;
  Light* light = nullptr;
  MeshRenderer* cube = nullptr;
  MeshRenderer* plane = nullptr;
};

TEST_F(LitSceneTest, CubeIsLitAndCastsADarkerShadowOnThePlane) {
  Build();
  Frame();
  Rgba cubePx = PixelAt(*camera, cube->transform()->position() + Vector3(0, 0.5f, 0));  // the top face
  Rgba shadow = PixelAt(*camera, ShadowPoint());
  Vector3 away = ShadowPoint() - cube->transform()->position();
  Rgba open = PixelAt(*camera, Vector3(-away.x, 0, -away.z) * 1.5f);

  // Lit red: well above what ambient light alone gives (0.9 × 0.3 ≈ 69).
  EXPECT_GT(cubePx.r, 120);
  EXPECT_GT(cubePx.r, cubePx.g * 2);
  EXPECT_LT(shadow.luminance() + 40, open.luminance()) << "shadow " << shadow.luminance() << " open " << open.luminance();
}

TEST_F(LitSceneTest, ShadowsVanishWhenTheCubeDoesNotCastThePlaneDoesNotReceiveOrTheLightHasNone) {
  const std::function<void(LitSceneTest&)> switches[] = {
      [](LitSceneTest& t) { t.cube->shadowCastingMode = ShadowCastingMode::Off; },
      [](LitSceneTest& t) { t.plane->receiveShadows = false; },
      [](LitSceneTest& t) { t.light->shadows = LightShadows::None; },
  };
  Build();
  Frame();
  const Vector3 p = ShadowPoint();
  const int shadowed = PixelAt(*camera, p).luminance();
  for (size_t i = 0; i < std::size(switches); ++i) {
    cube->shadowCastingMode = ShadowCastingMode::On;
    plane->receiveShadows = true;
    light->shadows = LightShadows::Soft;
    switches[i](*this);
    Frame();
    EXPECT_GT(PixelAt(*camera, p).luminance(), shadowed + 40) << "case " << i;
  }
}

TEST_F(LitSceneTest, FogTurnsDistantSurfacesToTheFogColour) {
  Build();
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0, 0, 1);
  RenderSettings::fogStartDistance = 0.0f;
  RenderSettings::fogEndDistance = 1.0f;
  Frame();
  Rgba px = PixelAt(*camera, cube->transform()->position() + Vector3(0, 0.5f, 0));
  EXPECT_LT(px.r, 5);
  EXPECT_GT(px.b, 250);
}
}  // namespace
