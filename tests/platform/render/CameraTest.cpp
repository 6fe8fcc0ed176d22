// Cameras: depth order, viewports, clear flags, culling masks and screen conversions.
#include "GlFixture.h"

namespace {
class CameraTest : public GlFixture {};

TEST_F(CameraTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  struct Case {
    float fullDepth, leftDepth;
    Color left, right;  // expected at a quarter and three quarters of the width
  };
  const Case cases[] = {
      {0, 1, Color::blue(), Color::red()},  // the half-width camera draws last
      {1, 0, Color::red(), Color::red()},   // the full camera clears over it
  };
  for (const auto& c : cases) {
    // A fresh engine drops the cameras of the case before, which would otherwise draw as well.
    SetUp();
    Camera* full = MakeCamera({0, 0, -5}, Vector3::zero(), c.fullDepth);
    full->backgroundColor = Color::red();
    Camera* left = MakeCamera({0, 0, -5}, Vector3::zero(), c.leftDepth);
    left->backgroundColor = Color::blue();
    // The rect is in fractions of the window, so this camera covers x from 0 to 80 of 160. The
    // samples at x 40 and 120 fall inside and outside it. In the first case the right sample stays
    // red because the blue clear is confined to the viewport.
    left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Frame();
    Rgba l = Pixel(kWidth / 4, kHeight / 2), r = Pixel(kWidth * 3 / 4, kHeight / 2);
    EXPECT_EQ(l.r, static_cast<int>(c.left.r * 255));
    EXPECT_EQ(l.b, static_cast<int>(c.left.b * 255));
    EXPECT_EQ(r.r, static_cast<int>(c.right.r * 255));
    EXPECT_EQ(r.b, static_cast<int>(c.right.b * 255));
  }
}

TEST_F(CameraTest, DepthOnlyCameraDrawsOverTheOneBeforeAndMasksLayers) {
  Camera* back = MakeCamera({0, 0, -5}, Vector3::zero(), 0);
  back->backgroundColor = Color::red();
  Camera* front = MakeCamera({0, 0, -5}, Vector3::zero(), 1);
  front->clearFlags = CameraClearFlags::Depth;
  // Bit n of the mask stands for layer n. The two masks are complements, so each box is drawn by
  // exactly one of the cameras.
  front->cullingMask = 1u << 8;
  back->cullingMask = ~(1u << 8);
  MeshRenderer* onLayer8 = MakeRenderer(Primitives::Box(), Unlit(Color::green()), {1, 0, 0});
  onLayer8->gameObject()->SetLayer(8);
  MeshRenderer* defaultLayer = MakeRenderer(Primitives::Box(), Unlit(Color::blue()), {-1, 0, 0});
  Frame();
  EXPECT_EQ(PixelAt(*front, onLayer8->transform()->position()).g, 255);
  EXPECT_EQ(PixelAt(*front, defaultLayer->transform()->position()).b, 255);
  EXPECT_EQ(Pixel(2, 2).r, 255) << "the depth-only camera must keep the colour below";

  // With an empty mask the back camera draws no box but still clears to red. The front camera
  // masks the default layer out too, so red shows where the blue box was.
  back->cullingMask = 0;
  Frame();
  EXPECT_EQ(PixelAt(*front, defaultLayer->transform()->position()).r, 255);
}

TEST_F(CameraTest, SkyboxClearRisesFromTheHorizonColourToTheSkyColour) {
  RenderSettings::skyColor = Color(0, 0, 1);
  RenderSettings::horizonColor = Color(1, 1, 1);
  Camera* cam = MakeCamera(Vector3::zero(), Vector3::forward());
  cam->clearFlags = CameraClearFlags::Skybox;
  Frame();
  Rgba level = Pixel(kWidth / 2, kHeight / 2 - 2);
  // Red tells the two colours apart: it is full at the white horizon and 0 in the blue sky, while
  // blue is full in both.
  EXPECT_GT(level.r, 250);
  EXPECT_GT(level.b, 250);
  // Looking straight up is parallel to the usual up vector, so another one is passed to keep the
  // rotation defined.
  cam->transform()->LookAt(Vector3::up(), Vector3::forward());
  Frame();
  Rgba overhead = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_LT(overhead.r, 5);
  EXPECT_GT(overhead.b, 250);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripWithinTheViewport) {
  Camera* cam = MakeCamera({1, 2, -6}, {0, 0.5f, 0});
  cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-2, 1, 4}};
    for (const Vector3& w : points) {
      // The z of a screen point is the distance along the camera's forward axis, as the last check
      // shows with 3. ScreenToWorldPoint needs it to find the way back.
      Vector3 s = cam->WorldToScreenPoint(w);
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(Vector3::Distance(back, w), 0.0f, 1e-3f) << w << " ortho " << ortho;
      Ray ray = cam->ScreenPointToRay(s);
      Vector3 toPoint = Vector3(w - ray.origin).normalized();
      // Both vectors have length 1, so a dot product of 1 means that the ray passes through the
      // point. Measuring from the ray's own origin makes this hold for the orthographic camera
      // too, whose rays are parallel.
      EXPECT_NEAR(Vector3::Dot(toPoint, ray.direction), 1.0f, 1e-4f) << w << " ortho " << ortho;
    }
  }
  cam->orthographic = false;
  // The centre of the camera's viewport looks straight ahead.
  Vector3 centre(kWidth * 0.5f, kHeight * 0.75f, 0);
  // The viewport spans x 40 to 120 and y 60 to 120, so its centre is (80, 90) and not the window's
  // (80, 60).
  EXPECT_NEAR(Vector3::Dot(cam->ScreenPointToRay(centre).direction, cam->transform()->forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 3.0f).z, 3.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* tagged = MakeCamera({0, 0, -5}, Vector3::zero());
  Camera* other = MakeCamera({0, 0, -5}, Vector3::zero(), -1);
  // MakeCamera tags each camera MainCamera, so the second one has to lose the tag.
  other->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  // The other camera is still enabled, but without the tag it must not step in.
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
