#pragma once
// Pays coins with a show: the coins are credited (and committed) at once, then a fixed number of
// pieces bursts out around the paying button, hangs there a moment and flies to the coin
// counter; each arriving piece raises the counter by its share with a light haptic tick, and the
// last one shows the exact balance. A scene singleton of the main scene; the pieces are moved by
// the tween library, whose callbacks reach this manager by method name.
#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/Math.h"
#include "ui/CompleteParams.h"

class GameObject;
class Text;
class Transform;

class UIGoldManager : public Singleton::Singleton<UIGoldManager> {
 public:
  /// Seconds between the starts of two pieces, of the burst, of the pause before the flight and
  /// of the flight [Units: s of game time]: piece i lands 1.3 + 0.05 i s after Init.
  static constexpr float kPieceDelay = 0.05f;
  static constexpr float kBurstTime = 0.2f;
  static constexpr float kFlightDelay = 0.1f;
  static constexpr float kFlightTime = 1.0f;
  /// Size of a piece during the burst and the flight, of its template's.
  static constexpr float kPieceScale = 0.7f;

  /// Builds one coin piece under the given parent (the authored template).
  std::function<GameObject*(Transform*)> GoldReference;
  /// Parent of the pieces.
  Transform* Container = nullptr;
  /// The coin counter that counts up as the pieces arrive.
  Text* GoldText = nullptr;
  /// Pieces per payment; below 1 a payment is credited without a show.
  int GoldCount = 0;
  /// What the counter shows during the count-up [Units: coins].
  static int currentGoldCount;
  /// The pieces, made once.
  std::vector<GameObject*> CreatedGolds;
  /// Pieces arrived in the current payment.
  float restGoldPiece = 0.0f;

  ~UIGoldManager() override;
  /// Registers the singleton and publishes the tween callbacks.
  void Awake() override;
  /// Makes the pieces and reads the balance.
  void Start() override;

  /// Credits `AddedGoldCount` coins (cut to whole coins) and starts the show from `startpos` to
  /// `target`, world positions (screen pixels for UI elements, origin bottom left); the pieces
  /// burst to random points at most `margin` world units away on each axis. `willDecrease` is
  /// not used. A payment during another one restarts every piece from the new start, and the
  /// counter counts up from the balance before the new payment. The credit's commit names `step`.
  void Init(Vector3 startpos, Vector3 target, float margin, float AddedGoldCount, Text* willDecrease = nullptr,
            const std::string& step = "coins credited");
  /// The count-up restarts from the progress record's balance.
  void ResetCurrentGold();

  // Called by the tween library, by name.
  /// A piece's burst begins; nothing to do.
  void OnAnimationStart(CompleteParams p);
  /// A piece's burst has ended: it flies to the counter.
  void OnSecondSectionOfAnims(CompleteParams p);
  /// A piece has arrived.
  void OnLastSectionOfAnims(CompleteParams p);

 private:
  void CreatePieces();
  bool piecesMade_ = false;
};
