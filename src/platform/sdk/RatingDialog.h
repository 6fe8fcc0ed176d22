#pragma once
// The desktop's rating prompt: the game's own dialog, over the HUD and the result panels. The
// player taps one to five stars and "Rate", or "Later" (the dialog stays away for the
// cool-down), or "Never". A rating or a refusal is for good. The choices live in the
// preference store and are committed when they are made, so they hold in every later run.
// "Rate" records the stars and opens nothing outside the game: the desktop has no store page.
// The widgets are authored content; this only shows, lights the stars and records.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RatingPromptSdk.h"

class Button;
class Clock;
class GameObject;
class Image;

class RatingDialog final : public Behaviour, public RatingPromptSdk {
 public:
  /// The store's keys: ints 1 or 0, the stars given [1..5], and the calendar time [Units: s
  /// since the Unix epoch, as decimal text] before which a postponed dialog stays away.
  static constexpr const char* kRatedKey = "RatingPromptRated";
  static constexpr const char* kRejectedKey = "RatingPromptRejected";
  static constexpr const char* kStarsKey = "RatingPromptStars";
  static constexpr const char* kLaterUntilKey = "RatingPromptLaterUntil";
  static constexpr int kMaxStars = 5;

  /// The whole dialog; hidden until shown.
  Ref<GameObject> panel;
  /// One per star, in order, lit up to the one tapped [Limit: kMaxStars].
  std::vector<Ref<Image>> stars;
  Color starLit = Color::white();
  Color starDim = Color::white();
  /// Takes a press only once a star is chosen.
  Ref<Button> rateButton;
  /// The roots of the three answers, as a player (or a bot) finds them.
  Ref<GameObject> rateRoot;
  Ref<GameObject> laterRoot;
  Ref<GameObject> neverRoot;
  /// Where the postponement is measured; the calendar unless a test sets another.
  const Clock* clock = nullptr;

  ~RatingDialog() override;
  /// Becomes the current plugin.
  void Awake() override;

  void Init(const RatingPromptSettings& settings) override;
  bool IsRated() const override;
  bool IsRejected() const override;
  void Show() override;
  bool isOpen() const;
  /// The stars chosen in the open dialog [0..kMaxStars].
  int chosenStars() const { return chosen_; }

  // Button handlers.
  /// A star: `index` [0..kMaxStars-1] and all before it light up.
  void OnStarClick(int index);
  void OnRateClick();
  void OnLaterClick();
  void OnNeverClick();

 private:
  double Now() const;
  /// The calendar time a postponement lasts until; 0 when none is stored (or it is unreadable,
  /// which is logged).
  double LaterUntil() const;
  void LightStars();
  /// Closes the dialog and commits what was recorded, saying so when the store refuses.
  void Close(const std::string& choice);

  int cooldownHours_ = 22;
  int chosen_ = 0;
};
