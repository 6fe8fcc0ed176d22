#pragma once
// The spine of the game: initialises the managers on its first frame, runs the GameStates
// machine every frame (the tap that starts a run, the result of a run), and keeps the progress
// record on the device whenever the game may be about to die.
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "shared/GameStates.h"

class Player;

class GameManager : public Singleton::Singleton<GameManager> {
 public:
  /// The runner of the current level; absent until a level is assembled and after it unloads.
  Ref<Player> playerController;
  /// Current platform theme index.
  int platformAnimatorIndex = 0;
  /// The chasers of the current level, in layout order.
  std::vector<Ref<GameObject>> agents;
  GameStates gameStates = GameStates::Wait;

  /// Start-up: loads the progress record, fills the HUD from it, starts the remote configuration, the rewarded videos,
  /// the analytics services, the rating prompt and the reminders, fills the wardrobe, asks for 60 frames per second,
  /// sets Start and asks for the first level scene.
  void Start() override;
  /// One step of the state machine.
  void Update() override;
  /// Losing focus or being paused may be the last thing a mobile process sees.
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  /// The runner picked up the level's key.
  void KeyCollected();
  /// A chaser reached the runner: the runner is eaten.
  void SetAgentsToPlayer();
  int GetCurrentPlatformAnimatorIndex() const { return platformAnimatorIndex; }
  void ApplyPlatformCurrentTheme(int index) { platformAnimatorIndex = index; }
  /// Writes the progress record and, when something changed, commits the store and logs what
  /// really happened, naming `step`, what the commit holds.
  static void SaveProgress(const std::string& step);

 private:
  /// The won level, committed in one transaction.
  static void SaveWin();
  /// On the first level ready: a step a killed game left open is offered again.
  void ResumeInterruptedStep();
  bool resumed_ = false;
  /// Asks for the first level scene.
  static void ShowLevelOnStart();
  /// The tap test of state Play.
  void CheckRunStart();
  /// True when any finger on the screen is over a UI widget.
  static bool AnyTouchOverWidget();
  /// A store that could not be written (locked, read-only, full) is tried again now and then,
  /// so progress reaches the disk as soon as it can without waiting for the next result.
  void RetryUnsavedProgress();
  /// The log line of a save: what really happened. The player is told too, by a toast when
  /// progress first fails to save and another when it is saved again.
  static void ReportSave(bool saved, const std::string& step);
  /// A save failed and no save has succeeded since.
  static bool saveFailing;

  /// [Units: s] of unscaled time between retries of an unsaved store.
  static constexpr double kSaveRetrySeconds = 1.0;
  /// Unscaled time of the next retry.
  double nextSaveRetry = 0.0;
};
