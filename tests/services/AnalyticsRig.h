#pragma once
// A data folder with a settings file and a save store, and the analytics SDKs and managers as the
// main scene builds them, in the engine the test owns (declare the rig before the engine, so the
// engine, and with it the event log, ends first). Events are read back from the log's file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "content/MainScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/LocalSocial.h"

struct AnalyticsRig {
  TempFolder dir{"analytics"};

  /// Writes `settings` as the settings file and opens a fresh store in the folder.
  explicit AnalyticsRig(const nlohmann::json& settings = nlohmann::json::object()) {
    const std::string file = (dir / "settings.json").string();
    std::ofstream(file) << settings.dump();
    EXPECT_TRUE(Settings::Load(file));
    EXPECT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Application::SetPersistentDataPath(dir.c_str());
  }
  ~AnalyticsRig() {
    PlayerPrefs::Close();
    Settings::Reset();
    Application::SetPersistentDataPath("");
  }

  /// The SDKs and managers, in the current engine.
  static void Build() { MainScene::BuildAnalytics(); }

  /// Writes the remote configuration file the fetch reads.
  void RemoteConfig(const std::string& text) const { std::ofstream((dir / "remote-config.json").string()) << text; }

  /// Runs frames (sleeping a little between them, for the SDKs' worker threads) until `done` holds;
  /// false when it does not within 6,000 frames (a minute and more: the limit only catches a hang).
  static bool FramesUntil(Engine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 6000; ++i) {
      engine.RunFrame(1.0f / 60.0f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  /// Every event of `service` in the log, once all queued ones are written.
  std::vector<nlohmann::json> Events(const std::string& service) const {
    if (auto* social = FindObjectOfType<LocalSocial>(); social && social->log) social->log->Flush();
    return EventsInFile(service);
  }
  /// The same from the file alone, for after the engine has ended.
  std::vector<nlohmann::json> EventsInFile(const std::string& service) const {
    std::vector<nlohmann::json> events;
    std::ifstream in((dir / EventLog::kFileName).string());
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["service"] == service) events.push_back(std::move(event));
    }
    return events;
  }
  /// The whole text of the event log.
  std::string LogText() const {
    std::ifstream in((dir / EventLog::kFileName).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};
