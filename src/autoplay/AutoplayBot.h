#pragma once
// The autoplay bot: plays the game through the pointer, as a player would. It waits for the
// pre-run menu, presses to start, keeps the finger down and drags it to steer the runner clear
// of traps and chasers it sees ahead, notes each level's result, and answers the result panel
// by its buttons (claims plain or by video after a win, retries or skips by video after a loss,
// and plays the chest room when it opens) until it has played enough. Between levels, now and
// then, it buys in the wardrobe and looks at the settings. Keys on its way draw it where
// nothing worse is near. Each level goes to the run report under "autoplay" as it ends, with
// the progress it left and the most memory the process held meanwhile. As the human-like player
// it plays the same screens, but steers by what the camera shows, through a human's hand.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/CourseSight.h"
#include "autoplay/HumanFinger.h"
#include "autoplay/LaneChooser.h"
#include "autoplay/ResultPanelPlayer.h"
#include "autoplay/SettingsPlayer.h"
#include "autoplay/WardrobePlayer.h"
#include "platform/core/Ref.h"

class Agent;
class KeyCollect;
class GameObject;
class Player;
class Transform;

class AutoplayBot {
 public:
  /// Levels to play before quitting [-1: no limit].
  int levels = -1;
  /// True: plays one level and quits (the game plays a chosen layout).
  bool once = false;
  /// Every this many won levels the claim is by video, the others plain.
  int videoClaimEvery = 3;
  /// After this many lost runs in a row the level is skipped by video.
  int skipAfterLosses = 2;
  /// The first of every this many skin reveals keeps its skin by video, the others lose it
  /// [0: never kept].
  int keepSkinEvery = 2;
  /// A retry waits this much longer before its tap than the attempt before, so the traps stand
  /// elsewhere when the runner meets them [Units: s of game time].
  float retryDelayStep = 0.35f;
  /// A run that has not ended by then counts as lost [Units: s of game time].
  float runTimeout = 120.0f;
  /// False: only taps to start and never steers (what an idle player meets).
  bool steer = true;
  /// A level that can afford a wardrobe item is preceded by a visit, at most once every this
  /// many levels [0: never].
  int wardrobeEvery = 3;
  /// The settings are looked at before the second level and every this many after [0: never].
  int settingsEvery = 4;

  /// True: plays as a person would, seeing only what the camera shows and steering through
  /// `finger`, a reaction late and not exactly; false: the careful bot, which sees the whole
  /// course ahead.
  bool human = false;
  HumanFinger finger;

  /// One frame's input, called by the application after the frame's input was reset.
  void Pump();

 private:
  enum class Phase { WaitForLevel, Wardrobe, Settings, Running, ResultPanel, Done };
  struct Level {
    std::string layout;
    bool success = false;
    double time = 0.0;
    int woken = 0;
    int knockedOut = 0;
    bool bombFired = false;
    int knockedBack = 0;
    /// Where along the course each knock-back happened [Units: m, world z].
    std::vector<float> knockedBackAt;
    nlohmann::json frameCost;
    /// How the result panel was answered, and what the progress record held once the next
    /// level was ready.
    std::string panel;
    bool watchedVideo = false;
    /// The screens passed through: the wardrobe and the settings before the run, then the
    /// result's.
    std::string screens;
    /// What the wardrobe visit before the run bought ("skin 3", "theme 5"), if any.
    std::string bought;
    /// A skin reveal followed the claim and its skin was kept.
    bool keptSkin = false;
    int coinsAfter = 0;
    /// Keys towards the chest room once the next level was ready.
    int keysAfter = 0;
    int levelAfter = 0;
    std::string layoutAfter;
    /// Unlocked runner skins and platform themes, by index, and the ones worn.
    std::vector<int> skinsAfter, themesAfter;
    int skinAfter = 0, themeAfter = 0;
    /// The most the process held in memory from the level's start to the next one's
    /// [Units: KiB].
    size_t peakResidentKiB = 0;
  };

  /// True when the wardrobe is to be visited before this level's run.
  bool WantsWardrobe() const;
  /// True when the settings are to be looked at before this level's run.
  bool WantsSettings() const;
  /// Notes the memory held now, every few frames.
  void SampleMemory();
  void BeginLevel(Player* runner);
  void Press();
  void Steer();
  /// Records what the chasers and the bomb did this frame.
  void Watch();
  /// True once the run has been won or lost (or has timed out).
  bool RunEnded(bool& success) const;
  void EndLevel(bool success);
  /// The next level is ready: notes what the panel left in the progress record, and quits
  /// once enough levels are played.
  void NextLevelReady();
  /// The level's entry in the run report: a new one when it has just ended, else the last one
  /// brought up to date.
  void Report(bool ended);
  nlohmann::json Entry() const;
  float PointerXFor(float bodyX) const;

  /// A screen a killed game left open and the game offers again at its start: the success
  /// panel of an unpaid claim, a chest room or a skin reveal.
  static bool OfferedAgain();
  Phase phase_ = Phase::WaitForLevel;
  /// The result panel phase answers a screen offered again, not a level of this run.
  bool answeringOffer_ = false;
  Ref<Player> runner_;
  std::vector<Ref<Agent>> chasers_;
  std::vector<bool> woken_;
  std::vector<bool> knockedOut_;
  Ref<KeyCollect> key_;
  Ref<GameObject> bomb_;
  Transform* bombParent_ = nullptr;
  /// The level being played, or the one whose result panel is up.
  Level current_;
  int played_ = 0;
  double runStart_ = 0.0;
  ResultPanelPlayer panel_;
  WardrobePlayer wardrobe_;
  SettingsPlayer settings_;
  /// Levels played when the settings were last looked at [-1: never].
  int settingsAt_ = -1;
  int wardrobeVisits_ = 0;
  /// Levels played when the wardrobe was last visited [-1: never].
  int visitedAt_ = -1;
  /// The screens visited before the coming run, and what the wardrobe bought.
  std::string screensBefore_;
  std::string wardrobeBought_;
  int won_ = 0;
  size_t peakResidentKiB_ = 0;
  int reveals_ = 0;
  /// When the level was first seen ready, and how many runs in a row were lost.
  double readyAt_ = -1.0;
  int retries_ = 0;
  bool pressed_ = false;
  bool runnerHit_ = false;
  float pressX_ = 0.0f;
  float pressY_ = 0.0f;
  float bodyAtPress_ = 0.0f;
  LaneChooser lanes_;
  CourseSight sight_;
};
