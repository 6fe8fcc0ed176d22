/*
 * Asks the player for a star rating and remembers the answer in PlayerPrefs. Show opens the panel
 * unless a stored rating, refusal or running postponement forbids it. Star clicks set chosen_,
 * which LightStars turns into colours and the rate button's state. The three answers each store
 * their own keys and then end in Close, which hides the panel and saves.
 */
#include "platform/sdk/RatingDialog.h"

#include <charconv>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

RatingDialog::~RatingDialog() { Uninstall(this); }

void RatingDialog::Awake() { Install(this); }

void RatingDialog::Init(const RatingPromptSettings& settings) {
  cooldownHours_ = settings.postponeCooldownHours;
  if (cooldownHours_ < 0) {
    Log::Warning("Rating prompt: a postpone cool-down of " + std::to_string(cooldownHours_) + " h makes no sense; 0 h is used.");
    cooldownHours_ = 0;
  }
  // A postponement lasts the cool-down from when it was chosen: one further ahead was chosen
  // with the clock set ahead, or is bad data, and would silence the dialog for that long.
  const double latest = Now() + 3600.0 * cooldownHours_;
  if (const double until = LaterUntil(); until > latest) {
    const std::string aside = std::string(kLaterUntilKey) + ".damaged";
    // The copy has to come before the overwrite, or the damaged value would be lost; the log line
    // below reads it back from there. With a 24 h cool-down, a time 100 h ahead is cut to 24 h.
    PlayerPrefs::CopyAside(kLaterUntilKey, aside);
    PlayerPrefs::SetString(kLaterUntilKey, std::to_string(std::llround(latest)));
    Log::Error("Stored " + std::string(kLaterUntilKey) + ": " + PlayerPrefs::GetString(aside) + " is more than " + std::to_string(cooldownHours_) +
               " h ahead; " + std::to_string(cooldownHours_) + " h from now is used; the stored value is kept as " + aside + ".");
  }
}

bool RatingDialog::IsRated() const { return PlayerPrefs::GetInt(kRatedKey, 0) == 1; }

bool RatingDialog::IsRejected() const { return PlayerPrefs::GetInt(kRejectedKey, 0) == 1; }

bool RatingDialog::isOpen() const { return panel && panel->activeSelf(); }

double RatingDialog::Now() const { return (clock ? *clock : CalendarClock::Get()).Now(); }

double RatingDialog::LaterUntil() const {
  const std::string text = PlayerPrefs::GetString(kLaterUntilKey, "");
  if (text.empty()) return 0.0;
  long long seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character that does not fit, so the end is checked too: "123abc"
  // is refused. The 0.0 returned lies in the past and holds nothing back.
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Warning("Rating prompt: the store's \"" + std::string(kLaterUntilKey) + "\" is not a whole number of seconds; the postponement is ignored.");
    return 0.0;
  }
  return static_cast<double>(seconds);
}

void RatingDialog::Show() {
  if (isOpen() || IsRated() || IsRejected() || Now() < LaterUntil()) return;
  // Each opening starts without stars, so an earlier pick cannot be sent by mistake.
  chosen_ = 0;
  LightStars();
  if (panel) panel->SetActive(true);
}

// Indices count from 0: a click on index 2 chooses 3 stars and lights 0 to 2. A later click on a
// lower star reduces the choice.
void RatingDialog::OnStarClick(int index) {
  if (index < 0 || index >= kMaxStars) return;
  chosen_ = index + 1;
  LightStars();
}

void RatingDialog::LightStars() {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->color = static_cast<int>(i) < chosen_ ? starLit : starDim;
  }
  if (rateButton) rateButton->interactable = chosen_ > 0;
}

void RatingDialog::OnRateClick() {
  // Repeats the button's own condition, so a call that arrives by another way cannot store a
  // rating of 0.
  if (!isOpen() || chosen_ == 0) return;
  PlayerPrefs::SetInt(kRatedKey, 1);
  PlayerPrefs::SetInt(kStarsKey, chosen_);
  Close("rated " + std::to_string(chosen_) + " of " + std::to_string(kMaxStars) + " stars (the desktop has no store page to open)");
}

void RatingDialog::OnLaterClick() {
  if (!isOpen()) return;
  // The LL suffix makes the product 64-bit. With the clock at 1000.4 and 24 h, this stores 1000 +
  // 86400 = 87400, a whole number as LaterUntil requires.
  const long long until = std::llround(Now()) + 3600LL * cooldownHours_;
  PlayerPrefs::SetString(kLaterUntilKey, std::to_string(until));
  Close("later: not asked again for " + std::to_string(cooldownHours_) + " h");
}

void RatingDialog::OnNeverClick() {
  if (!isOpen()) return;
  PlayerPrefs::SetInt(kRejectedKey, 1);
  Close("never: not asked again");
}

// Callers set their keys first, because the save happens here. The panel closes even when saving
// fails, so the player is not held up by the store.
void RatingDialog::Close(const std::string& choice) {
  if (panel) panel->SetActive(false);
  if (PlayerPrefs::Save()) {
    Log::Info("Rating prompt: " + choice + ".");
  } else {
    Log::Warning("Rating prompt: " + choice + "; not saved yet, the store cannot be written right now and the game tries again.");
  }
}
