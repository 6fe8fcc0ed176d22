/*
 * Credits a payment to the progress record at once and then shows it as coins flying to a target.
 * Init starts a staggered burst for a reusable pool of pieces; the tweens call back by method
 * name, first into OnSecondSectionOfAnims for the flight and then into OnLastSectionOfAnims for
 * the arrival. The static currentGoldCount is the number on display: it lags behind the record
 * during a flight and is set equal to it when the last piece lands.
 */
#include "ui/UIGoldManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/Helper.h"
#include "framework/NamedMethods.h"
#include "framework/Tween.h"
#include "persistence/LevelData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

int UIGoldManager::currentGoldCount = 0;

namespace {
// A light tick per arrival, at most one per this many seconds of wall-clock time.
constexpr float kHapticTick = 0.15f;

// Cut towards zero and held within the int range (NaN gives 0).
int Whole(double amount) {
  // Both guards come before the cast, since converting NaN or an out-of-range double to int is
  // undefined. 2.9 gives 2 and -2.9 gives -2.
  if (std::isnan(amount)) return 0;
  return static_cast<int>(std::clamp(std::trunc(amount), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Whole coins of a payment; what no int can hold is bad data.
int WholeCoins(float amount) {
  // INT_MAX has no exact float and rounds up to 2147483648, so the comparison must be >= to catch
  // that value. A bad amount is logged and still credited as Whole cuts it: infinity becomes
  // INT_MAX, NaN becomes 0.
  if (!std::isfinite(amount) || std::fabs(amount) >= static_cast<float>(INT_MAX)) {
    Log::Error("UIGoldManager.Init: a payment of " + std::to_string(amount) + " coins is beyond the coin range; " + std::to_string(Whole(amount)) +
               " are credited.");
  }
  return Whole(amount);
}
}  // namespace

// Defined here so the class's vtable and type information live in this library.
UIGoldManager::~UIGoldManager() = default;

// The published names must match the strings given to the tweens in Init and
// OnSecondSectionOfAnims, which find their callbacks through this object.
void UIGoldManager::Awake() {
  Singleton<UIGoldManager>::Awake();
  NamedMethods& methods = NamedMethods::Of(gameObject());
  methods.Publish("OnAnimationStart", this, &UIGoldManager::OnAnimationStart);
  methods.Publish("OnSecondSectionOfAnims", this, &UIGoldManager::OnSecondSectionOfAnims);
  methods.Publish("OnLastSectionOfAnims", this, &UIGoldManager::OnLastSectionOfAnims);
}

void UIGoldManager::Start() {
  CreatePieces();
  ResetCurrentGold();
}

void UIGoldManager::CreatePieces() {
  // Once, on the first frame or at a payment before it.
  if (piecesMade_) return;
  // Set before the checks, so a failed set-up is reported once and not tried again at the next
  // payment.
  piecesMade_ = true;
  if (GoldCount < 1) return;
  if (!GoldReference || !Container) {
    Log::Error("UIGoldManager has no coin piece template or no container; coins are credited without flying.");
    return;
  }
  for (int i = 0; i < GoldCount; ++i) {
    GameObject* piece = GoldReference(Container);
    if (!piece) {
      Log::Error("UIGoldManager: the coin piece template made nothing; coins are credited without flying.");
      // Emptying the list makes the size test in Init fail, so a partly built pool is not used.
      CreatedGolds.clear();
      return;
    }
    piece->SetActive(false);
    CreatedGolds.push_back(piece);
  }
}

void UIGoldManager::ResetCurrentGold() { currentGoldCount = LevelData::playerCoinCount; }

// The displayed count is taken from the record before the credit, so it starts at the old total
// and climbs with the arrivals; taken afterwards, it would count the payment twice until the last
// piece landed. A payment made during a flight restarts the same pieces, and the count first jumps
// to the record, which already holds the earlier payment.
void UIGoldManager::Init(Vector3 startpos, Vector3 target, float margin, float AddedGoldCount, Text* /*willDecrease*/, const std::string& step) {
  CreatePieces();
  ResetCurrentGold();
  LevelData::CreditCoins(WholeCoins(AddedGoldCount), step);
  restGoldPiece = 0.0f;
  // The coins are credited by now; without a full pool only the flight is left out.
  if (GoldCount < 1 || CreatedGolds.size() != static_cast<size_t>(GoldCount)) return;

  // The share may be fractional: 100 coins over 8 pieces give 12.5 each.
  const float d = AddedGoldCount / static_cast<float>(GoldCount);
  for (int i = 0; i < GoldCount; ++i) {
    GameObject* piece = CreatedGolds[static_cast<size_t>(i)];
    // A tween left from an earlier payment would otherwise move the piece and report an arrival
    // that belongs to the old flight.
    Tween::ForceStop(piece);
    piece->SetActive(true);
    piece->transform()->SetPosition(Vector3(startpos.x, startpos.y, 0.0f));
    piece->transform()->SetLocalScale(Vector3::zero());
    const CompleteParams params{piece, nullptr, target, i == GoldCount - 1, d};
    const float delay = kPieceDelay * static_cast<float>(i);
    Tween::ScaleTo(piece, TweenArgs()
                              .Set("x", kPieceScale)
                              .Set("y", kPieceScale)
                              .Set("z", kPieceScale)
                              .Set("easeType", EaseType::EaseOutCubic)
                              .Set("delay", delay)
                              .Set("time", kBurstTime)
                              .Set("onstart", "OnAnimationStart")
                              .Set("onstartparams", params)
                              .Set("onstarttarget", gameObject()));
    // Scatters the piece in a square around the start: x 400 with margin 100 lands between 300 and
    // 500. Its completion starts the flight.
    Tween::MoveTo(piece, TweenArgs()
                             .Set("x", Random::Range(startpos.x - margin, startpos.x + margin))
                             .Set("y", Random::Range(startpos.y - margin, startpos.y + margin))
                             .Set("easeType", EaseType::EaseOutCubic)
                             .Set("delay", delay)
                             .Set("time", kBurstTime)
                             .Set("oncomplete", "OnSecondSectionOfAnims")
                             .Set("oncompleteparams", params)
                             .Set("oncompletetarget", gameObject()));
  }
}

void UIGoldManager::OnAnimationStart(CompleteParams) {}

// Delay and time are the same for each piece, so the stagger given in Init carries through to the
// arrivals.
void UIGoldManager::OnSecondSectionOfAnims(CompleteParams p) {
  Tween::MoveTo(p.go, TweenArgs()
                          .Set("x", p.targetPos.x)
                          .Set("y", p.targetPos.y)
                          .Set("easeType", EaseType::EaseInCubic)
                          .Set("delay", kFlightDelay)
                          .Set("time", kFlightTime)
                          .Set("oncomplete", "OnLastSectionOfAnims")
                          .Set("oncompleteparams", p)
                          .Set("oncompletetarget", gameObject()));
}

void UIGoldManager::OnLastSectionOfAnims(CompleteParams p) {
  restGoldPiece += 1.0f;
  // The sum is made in double and then clamped, so it cannot overflow an int. A share of 12.5 adds
  // 12, so 8 pieces show 96 of 100 coins until the correction below.
  currentGoldCount = Whole(static_cast<double>(currentGoldCount) + Whole(p.difference));
  if (GoldText) GoldText->text = std::to_string(currentGoldCount);
  p.go->SetActive(false);
  TavoSDK::Helper::VibrateSeries(TavoSDK::VibrationType::Light, kHapticTick);
  AudioSystem::Cue("coin");
  // Completion is judged by counting arrivals since Init reset the counter, not by the last-piece
  // flag carried in the parameters.
  if (restGoldPiece >= static_cast<float>(GoldCount)) {
    // Makes up for the coins lost by cutting the shares to whole coins.
    currentGoldCount = LevelData::playerCoinCount;
    if (GoldText) GoldText->text = std::to_string(currentGoldCount);
  }
}
