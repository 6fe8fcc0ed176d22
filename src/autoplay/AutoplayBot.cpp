/*
 * Plays the game as a state machine that Pump advances by one step per call, with phase_ saying
 * what is under way. From waiting for a level it may pass through the wardrobe and the settings,
 * then starts a run, watches and steers it until it ends, answers the result panel, and goes back
 * to waiting or quits. BeginLevel clears the record in current_ and must come before Press, which
 * reads the runner it stores. EndLevel adds that record to the run report, and NextLevelReady
 * completes it and replaces the entry once the following level is ready.
 */
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chasers/Agent.h"
#include "course/BombController.h"
#include "course/KeyCollect.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/app/RunReport.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "runner/Player.h"
#include "ui/UIManager.h"

namespace {
// Below this a chaser has left the course [Units: m, world y].
constexpr float kOffCourseY = 0.5f;
// Where the finger goes down, as a share of the screen.
constexpr float kPressX = 0.5f;
constexpr float kPressY = 0.3f;
// Retries cycle through this many tap delays.
constexpr int kRetryDelays = 6;
// Memory is sampled every this many frames: twice a second, at a cost the frame cannot see.
constexpr int kMemorySampleFrames = 30;

// Indices of the unlocked entries of a stored state list.
std::vector<int> Unlocked(const std::vector<int>& states) {
  std::vector<int> out;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] != 0) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace

void AutoplayBot::Pump() {
  GameManager* gm = FindObjectOfType<GameManager>();
  if (!gm) return;
  SampleMemory();
  switch (phase_) {
    case Phase::WaitForLevel:
      if (gm->gameStates == GameStates::Wait && gm->playerController && OfferedAgain()) {
        // Answered as after a won level: the claim, the room, the reveal as it comes.
        panel_.Begin(ResultPanelPlayer::Choice::PlainClaim, true, false);
        answeringOffer_ = true;
        phase_ = Phase::ResultPanel;
        break;
      }
      if (gm->gameStates != GameStates::Play || !gm->playerController) break;
      // visitedAt_ is set on entry, so WantsWardrobe is false when the phase returns here and the
      // same level is not held up by a second visit; the settings may still follow.
      if (WantsWardrobe()) {
        wardrobe_.Begin(wardrobeVisits_ % 2 == 0);
        ++wardrobeVisits_;
        visitedAt_ = played_;
        readyAt_ = -1.0;
        phase_ = Phase::Wardrobe;
        break;
      }
      if (WantsSettings()) {
        settings_.Begin();
        settingsAt_ = played_;
        readyAt_ = -1.0;
        phase_ = Phase::Settings;
        break;
      }
      // A negative readyAt_ means the level was not seen ready yet. With the default step of 0.35
      // s, two losses in a row wait 0.7 s, and a sixth wraps round to no wait.
      if (readyAt_ < 0.0) readyAt_ = Time::time;
      if (Time::time - readyAt_ >= retryDelayStep * static_cast<float>(retries_ % kRetryDelays)) {
        readyAt_ = -1.0;
        BeginLevel(gm->playerController);
        Press();
      }
      break;
    case Phase::Wardrobe:
      if (wardrobe_.Pump()) {
        screensBefore_ += screensBefore_.empty() ? "wardrobe" : " wardrobe";
        wardrobeBought_ = wardrobe_.bought();
        phase_ = Phase::WaitForLevel;
      }
      break;
    case Phase::Settings:
      if (settings_.Pump()) {
        screensBefore_ += screensBefore_.empty() ? "settings" : " settings";
        phase_ = Phase::WaitForLevel;
      }
      break;
    case Phase::Running: {
      // Watch runs before the end test, so what happens in the last frame is still in the totals
      // EndLevel adds up.
      Watch();
      bool success = false;
      if (RunEnded(success)) {
        EndLevel(success);
      } else if (steer) {
        Steer();
      }
      break;
    }
    case Phase::ResultPanel:
      if (gm->gameStates == GameStates::Play && gm->playerController) {
        NextLevelReady();
      } else {
        panel_.Pump();
      }
      break;
    case Phase::Done: break;
  }
}

// With wardrobeEvery at 3, a visit after 4 levels played allows the next after 7, if something can
// be bought then.
bool AutoplayBot::WantsWardrobe() const {
  if (wardrobeEvery <= 0 || once || !WardrobePlayer::CanBuy()) return false;
  return visitedAt_ < 0 || played_ - visitedAt_ >= wardrobeEvery;
}

bool AutoplayBot::WantsSettings() const {
  if (settingsEvery <= 0 || once || played_ == 0) return false;
  return settingsAt_ < 0 || played_ - settingsAt_ >= settingsEvery;
}

void AutoplayBot::SampleMemory() {
  if (Time::frameCount % kMemorySampleFrames != 0) return;
  peakResidentKiB_ = std::max(peakResidentKiB_, ProcessMemory::ResidentBytes() / 1024);
}

void AutoplayBot::BeginLevel(Player* runner) {
  runner_ = runner;
  current_ = Level{};
  current_.screens = screensBefore_;
  current_.bought = wardrobeBought_;
  screensBefore_.clear();
  wardrobeBought_.clear();
  LevelManager* lm = FindObjectOfType<LevelManager>();
  if (const SavedLevelData* layout = lm ? lm->FindCurrentLevelData() : nullptr) current_.layout = layout->name;
  chasers_.clear();
  if (GameManager* gm = FindObjectOfType<GameManager>()) {
    // A missing Agent is kept as null so chasers_, woken_ and knockedOut_ share one index.
    for (const Ref<GameObject>& go : gm->agents) chasers_.emplace_back(go ? go->GetComponent<Agent>() : nullptr);
  }
  woken_.assign(chasers_.size(), false);
  knockedOut_.assign(chasers_.size(), false);
  key_ = FindObjectOfType<KeyCollect>();
  sight_.lookAhead = lanes_.lookAhead;
  sight_.camera = human ? Camera::main() : nullptr;
  sight_.Begin(runner, chasers_, key_);
  finger.Reset(runner->player->localPosition().x);
  bomb_ = BombController::Instance ? BombController::Instance->gameObject() : nullptr;
  // Kept for comparison only: Watch takes the bomb as fired once it is gone or hangs under another
  // parent. A bomb with no parent here is never reported as fired.
  bombParent_ = bomb_ ? bomb_->transform()->parent() : nullptr;
  RunReport::StartFrameCostWindow();
  runStart_ = Time::time;
  runnerHit_ = false;
  phase_ = Phase::Running;
}

void AutoplayBot::Press() {
  pressX_ = static_cast<float>(Screen::width()) * kPressX;
  pressY_ = static_cast<float>(Screen::height()) * kPressY;
  // Origin of the drag: PointerXFor measures body movement from here, so it must be read as the
  // finger goes down.
  bodyAtPress_ = runner_->player->localPosition().x;
  Input::PointerDown(pressX_, pressY_);
  pressed_ = true;
}

// Turns a wanted body position into an absolute pointer position, so small errors do not add up
// over frames. With a divider of 400 and limits of -2 and 2, moving the body by 1 takes 400 / 8 =
// 50 pixels from the press point. The two limits must differ.
float AutoplayBot::PointerXFor(float bodyX) const {
  // The runner moves its body by 2 lane widths per `inputSpeedDivider` pixels dragged.
  const Player& p = *runner_;
  return pressX_ + (bodyX - bodyAtPress_) * p.inputSpeedDivider / (2.0f * (p.posXMax - p.posXMin));
}

// While the runner is hit or inactive the pointer stays where it was last put, still down.
void AutoplayBot::Steer() {
  if (!runner_ || runner_->isHit || !runner_->isActive()) return;
  float x = runner_->player->position().x;
  float z = runner_->player->position().z;
  lanes_.minX = runner_->posXMin;
  lanes_.maxX = runner_->posXMax;
  lanes_.runSpeed = runner_->speed;
  // Traps tells which way a blade or ball moves by comparing it with the previous call, so it must
  // run at most once per frame; a second call would see no movement and take a blade as sinking.
  float target = lanes_.Choose(x, z, sight_.Sweeps(), sight_.Traps(), sight_.Chasers(), sight_.Keys());
  if (human) {
    // The eyes are the player's: what the camera shows now, acted on a reaction later.
    sight_.camera = Camera::main();
    finger.minX = runner_->posXMin;
    finger.maxX = runner_->posXMax;
    target = finger.Follow(Time::time, target, Time::deltaTime);
  }
  Input::PointerMove(PointerXFor(target), pressY_);
}

void AutoplayBot::Watch() {
  for (size_t i = 0; i < chasers_.size(); ++i) {
    Agent* agent = chasers_[i];
    if (!agent) {
      // Removed from the level: knocked out by a trap, or fallen into the void.
      knockedOut_[i] = true;
      continue;
    }
    if (!agent->isPassive) woken_[i] = true;
    bool modelShown = false;
    for (GameObject* model : agent->charList) modelShown = modelShown || model->activeSelf();
    // No model of a woken chaser showing is read as a ragdoll. The list must not be empty, because
    // an empty one also leaves modelShown false.
    bool ragdolled = woken_[i] && !agent->charList.empty() && !modelShown;
    if (ragdolled || agent->transform()->position().y < kOffCourseY) knockedOut_[i] = true;
  }
  // runnerHit_ holds the previous frame's state, so a hit lasting 40 frames counts once, at the
  // place where it began.
  if (runner_ && runner_->isHit && !runnerHit_) {
    ++current_.knockedBack;
    current_.knockedBackAt.push_back(runner_->player->position().z);
  }
  runnerHit_ = runner_ && runner_->isHit;
  if (!current_.bombFired && bombParent_ && (!bomb_ || bomb_->transform()->parent() != bombParent_)) current_.bombFired = true;
}

// Death is tested before the collider, so a missing or dead runner is a loss whatever its collider
// says. A run past the timeout returns true with success left false. Without a collider on the
// body no win is seen.
bool AutoplayBot::RunEnded(bool& success) const {
  success = false;
  if (!runner_ || runner_->isDead) return true;
  // The car ending switches the body's collider off.
  const Collider* body = runner_->player->gameObject()->GetComponent<Collider>();
  if (body && !body->enabled()) {
    success = true;
    return true;
  }
  return Time::time - runStart_ > runTimeout;
}

void AutoplayBot::EndLevel(bool success) {
  current_.success = success;
  current_.time = Time::time - runStart_;
  for (size_t i = 0; i < chasers_.size(); ++i) {
    current_.woken += woken_[i] ? 1 : 0;
    current_.knockedOut += knockedOut_[i] ? 1 : 0;
  }
  current_.frameCost = RunReport::FrameCostWindowSummary();
  ++played_;
  // Counted before the answer is chosen: with skipAfterLosses at 2, the first loss makes this 1
  // and retries, the second makes it 2 and skips.
  retries_ = success ? 0 : retries_ + 1;
  if (pressed_) Input::PointerUp(PointerXFor(runner_ ? runner_->player->localPosition().x : bodyAtPress_), pressY_);
  pressed_ = false;
  std::printf("%s %s %.1f s, %d chasers knocked out\n", current_.layout.c_str(), success ? "Success" : "Fail", current_.time,
              current_.knockedOut);
  std::fflush(stdout);
  using Choice = ResultPanelPlayer::Choice;
  if (success) {
    // Raised first, so with videoClaimEvery at 3 it is the third and sixth wins that claim by
    // video.
    ++won_;
    // reveals_ grows only when a reveal was seen, so with keepSkinEvery at 2 the reveals met at
    // counts 0 and 2 are kept and the one at 1 is not.
    const bool keepSkin = keepSkinEvery > 0 && reveals_ % keepSkinEvery == 0;
    // After every other win, a chest room on the way gets the video for three more keys.
    panel_.Begin(videoClaimEvery > 0 && won_ % videoClaimEvery == 0 ? Choice::VideoClaim : Choice::PlainClaim, keepSkin, won_ % 2 == 0);
  } else {
    panel_.Begin(skipAfterLosses > 0 && retries_ >= skipAfterLosses ? Choice::Skip : Choice::Retry);
  }
  Report(true);
  phase_ = Phase::ResultPanel;
}

bool AutoplayBot::OfferedAgain() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  for (GameObject* screen : {ui->successPanel, ui->keyManager_UI3D, ui->fromFillBarObj}) {
    if (screen && screen->activeInHierarchy()) return true;
  }
  return false;
}

void AutoplayBot::NextLevelReady() {
  using Choice = ResultPanelPlayer::Choice;
  if (answeringOffer_) {
    // No level of this run was played for it: nothing to report.
    answeringOffer_ = false;
    phase_ = Phase::WaitForLevel;
    return;
  }
  Level& last = current_;
  switch (panel_.choice()) {
    case Choice::PlainClaim: last.panel = "plain claim"; break;
    case Choice::VideoClaim: last.panel = "video claim"; break;
    case Choice::Retry: last.panel = "retry"; break;
    case Choice::Skip: last.panel = "skip"; break;
  }
  last.watchedVideo = panel_.watchedVideo();
  if (!last.screens.empty() && !panel_.screens().empty()) last.screens += ' ';
  last.screens += panel_.screens();
  last.keptSkin = panel_.keptSkin();
  if (panel_.sawReveal()) ++reveals_;
  last.coinsAfter = LevelData::playerCoinCount;
  last.keysAfter = LevelData::totalCollectedKeyCount;
  last.levelAfter = LevelData::uILevelIndex;
  last.skinsAfter = Unlocked(LevelData::skinStates);
  last.themesAfter = Unlocked(LevelData::themeStates);
  last.skinAfter = LevelData::selectedSkinIndex;
  last.themeAfter = LevelData::selectedThemeIndex;
  // Samples fall on every 30th frame, so the memory held now is added to the comparison; the peak
  // then restarts for the next level.
  last.peakResidentKiB = std::max(peakResidentKiB_, ProcessMemory::ResidentBytes() / 1024);
  peakResidentKiB_ = 0;
  LevelManager* lm = FindObjectOfType<LevelManager>();
  if (const SavedLevelData* layout = lm ? lm->FindCurrentLevelData() : nullptr) last.layoutAfter = layout->name;
  // A skipped level is behind the player like a won one.
  if (panel_.choice() == Choice::Skip) retries_ = 0;
  Report(false);
  // With once set the bot quits after this first entry, lost or won. A limit of 0 or -1 never
  // stops it.
  if (once || (levels > 0 && played_ >= levels)) {
    phase_ = Phase::Done;
    Application::Quit();
    return;
  }
  phase_ = Phase::WaitForLevel;
}

nlohmann::json AutoplayBot::Entry() const {
  const Level& l = current_;
  return {{"layout", l.layout},
          {"result", l.success ? "Success" : "Fail"},
          {"time", l.time},
          {"chasersWoken", l.woken},
          {"chasersKnockedOut", l.knockedOut},
          {"bombFired", l.bombFired},
          {"knockedBack", l.knockedBack},
          {"knockedBackAt", l.knockedBackAt},
          {"frameCost", l.frameCost},
          {"panel", l.panel},
          {"watchedVideo", l.watchedVideo},
          {"screens", l.screens},
          {"bought", l.bought},
          {"keptSkin", l.keptSkin},
          {"coinsAfter", l.coinsAfter},
          {"keysAfter", l.keysAfter},
          {"levelAfter", l.levelAfter},
          {"layoutAfter", l.layoutAfter},
          {"skinsAfter", l.skinsAfter},
          {"themesAfter", l.themesAfter},
          {"skinAfter", l.skinAfter},
          {"themeAfter", l.themeAfter},
          {"peakResidentKiB", l.peakResidentKiB}};
}

void AutoplayBot::Report(bool ended) {
  // One entry added or mended per call: a run of a thousand levels never rebuilds the list.
  nlohmann::json& section = RunReport::Data()["autoplay"];
  nlohmann::json& list = section["levels"];
  if (!list.is_array()) list = nlohmann::json::array();
  // back() needs an element, so an empty list gets a new entry even when mending.
  if (ended || list.empty()) {
    list.push_back(Entry());
  } else {
    list.back() = Entry();
  }
  section["player"] = human ? "human" : "bot";
  section["played"] = played_;
  section["won"] = won_;
}
