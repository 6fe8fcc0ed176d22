// What covers the runner, in the real main scene, headless, on a phone, a tablet and a tall
// phone: on the first screen the hint leaves the runner in view; after a real catch the CAUGHT!
// banner shows and is gone before the failure panel comes in, and the panel's buttons, once
// popped in, leave the fallen runner in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempStore.h"
#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "runner/ImpactEffects.h"
#include "runner/Player.h"
#include "ui/UIManager.h"

namespace {
// A layout whose chasers catch a runner that never steers, soon after the start.
constexpr int kCatchingLayout = 4;
// The first screen is looked at once the camera has settled in its start pose [Units: frames].
constexpr int kSettleFrames = 120;

struct Size {
  int width, height;
};

// The screen rectangle of everything drawn of the runner [Units: px, origin bottom left].
Rect RunnerOnScreen(Player& player, const Camera& camera) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Renderer* r : player.player->gameObject()->GetComponentsInChildren<Renderer>()) {
    const Bounds b = r->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 at(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y, corner & 4 ? b.max().z : b.min().z);
      const Vector3 p = camera.WorldToScreenPoint(at);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " + std::to_string(r.height);
}

class RunnerInViewTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
    PlayerPrefs::SetInt(RatingDialog::kRejectedKey, 1);
    // The event log goes beside the save, not into the folder the test runs in.
    Application::SetPersistentDataPath(dir.c_str());
    MainScene::chosenLayout = kCatchingLayout;
  }
  void TearDown() override {
    MainScene::chosenLayout = -1;
    FrameDriver::SetInputSource(nullptr);
    Screen::SetSize(1080, 1920);
    Application::SetPersistentDataPath(".");
    TempStore::TearDown();
  }
};
}  // namespace

TEST_F(RunnerInViewTest, TheHintTheBannerAndTheFailurePanelLeaveTheRunnerInView) {
  for (const Size size : {Size{1080, 1920}, Size{768, 1024}, Size{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    Screen::SetSize(size.width, size.height);
    Random::InitState(1);
    bool tapped = false, lifted = false, bannerSeen = false, bannerOverPanel = false, checked = false;
    int readyFrames = 0;
    FrameDriver::SetInputSource([&] {
      GameManager* gm = GameManager::Instance();
      UIManager* ui = UIManager::Instance();
      if (!gm || !ui || !gm->playerController) return;
      if (!tapped && gm->gameStates == GameStates::Play && ++readyFrames >= kSettleFrames) {
        const Rect runner = RunnerOnScreen(*gm->playerController, *Camera::main());
        for (RectTransform* part : ui->tutorialPanel->GetComponentsInChildren<RectTransform>()) {
          if (part->gameObject() == ui->tutorialPanel) continue;
          EXPECT_FALSE(Overlap(runner, part->screenRect())) << "the hint's " << part->gameObject()->name() << " at " << Describe(part->screenRect())
                                                            << " covers the runner at " << Describe(runner);
        }
        Input::PointerDown(size.width * 0.5f, size.height * 0.4f);
        tapped = true;
        return;
      }
      if (tapped && !lifted) {
        Input::PointerUp(size.width * 0.5f, size.height * 0.4f);
        lifted = true;
      }
      GameObject* banner = ImpactEffects::Instance ? ImpactEffects::Instance->caughtBanner : nullptr;
      const bool bannerShown = banner && banner->activeInHierarchy();
      const bool panelShown = ui->failPanel->activeInHierarchy();
      bannerSeen = bannerSeen || bannerShown;
      bannerOverPanel = bannerOverPanel || (bannerShown && panelShown);
      if (!panelShown || ui->retryButton->transform()->localScale().x < 1.0f) return;
      const Rect runner = RunnerOnScreen(*gm->playerController, *Camera::main());
      EXPECT_GT(runner.height, size.height * 0.05f) << "the runner is out of view";
      for (GameObject* button : {ui->skipButton, ui->retryButton}) {
        const Rect face = button->GetComponentInChildren<Button>()->GetComponent<RectTransform>()->screenRect();
        EXPECT_FALSE(Overlap(runner, face)) << button->name() << " at " << Describe(face) << " covers the runner at " << Describe(runner);
      }
      checked = true;
      Application::Quit();
    });
    AppOptions options;
    options.headless = true;
    options.frames = 60 * 60;
    {
      Engine engine;
      ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
      HeadlessApplication(options).Run(engine, std::nullopt);
    }
    FrameDriver::SetInputSource(nullptr);
    EXPECT_TRUE(bannerSeen) << "the runner was never caught";
    EXPECT_FALSE(bannerOverPanel) << "the banner covers the failure panel";
    EXPECT_TRUE(checked) << "the failure panel never popped in";
  }
}
