#pragma once
// The game's main scene on a store of its own, as a test plays it in process: the rating prompt
// answered for good (it would cover the panels), the event log beside the save.
#include "TempStore.h"
#include "content/MainScene.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/RunReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/RatingDialog.h"

class MainSceneStore : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
    PlayerPrefs::SetInt(RatingDialog::kRejectedKey, 1);
    // The event log goes beside the save, not into the folder the test runs in.
    Application::SetPersistentDataPath(dir.c_str());
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    Application::SetPersistentDataPath(".");
    TempStore::TearDown();
  }
};
