#pragma once
// Plays a result panel through the pointer, as a player would: waits until the chosen button
// has popped in, taps it, sits through the rewarded video and closes it when its close button
// shows, and after a "TRY AGAIN" takes the way that needs no video. A rating dialog that opens
// over the panel is answered "Later" first. A chest room opened over the success panel is played
// first: chests opened one after another while keys last, the video for three more keys when
// asked to, then out. A skin reveal after the claim is answered like a panel: keep by video, or
// lose.
#include <string>

class GameObject;

class ResultPanelPlayer {
 public:
  enum class Choice { PlainClaim, VideoClaim, Retry, Skip };

  /// A run has ended: the panel that is coming will be answered with `choice`, a skin reveal
  /// after it by keeping the skin or not, and a chest room on the way takes one video for more
  /// keys with `moreKeys`.
  void Begin(Choice choice, bool keepRevealedSkin = false, bool moreKeys = false);
  /// One frame of input, while the result's panel, its video or the next level's loading is
  /// under way.
  void Pump();
  /// What the player chose (a skip that met "TRY AGAIN" becomes a retry), and whether a video
  /// was watched to its end for it.
  Choice choice() const { return choice_; }
  bool watchedVideo() const { return watchedVideo_; }
  /// The screens passed through, in order ("success", "fail", "rating", "chests", "reveal", "video").
  const std::string& screens() const { return screens_; }
  /// A skin reveal opened, and its skin is now the player's.
  bool sawReveal() const { return offered_ >= 0; }
  bool keptSkin() const;

  /// From a button being pressable to the tap [Units: s, unscaled].
  static constexpr double kReadingTime = 0.3;
  /// A skip that opened no video within this long met "TRY AGAIN" [Units: s, unscaled].
  static constexpr double kVideoAnswerTime = 1.0;

 private:
  /// The button to press now, or nullptr while there is none to press.
  GameObject* NextButton();
  /// A two-frame tap at the centre of the button's face: down, then up.
  void Tap(GameObject* button);
  void Note(const char* screen);
  /// The chest room's button to press while the room is open, else nullptr.
  GameObject* ChestRoomButton();
  /// The rewarded video's close button while it shows, else nullptr.
  static GameObject* RewardedVideoClose();
  /// The rating dialog's "Later" while the dialog shows, else nullptr.
  static GameObject* RatingLater();
  static bool RewardedVideoOpen();
  /// The reveal's button to press now, or nullptr.
  GameObject* RevealButton(GameObject* reveal);

  Choice choice_ = Choice::Retry;
  bool pressedPanel_ = false;
  bool watchedVideo_ = false;
  bool moreKeys_ = false;
  bool inChestRoom_ = false;
  /// The result's own panel has been seen.
  bool notedPanel_ = false;
  /// A video opened after the panel's button was tapped.
  bool videoOpened_ = false;
  bool ratingSeen_ = false;
  bool keepRevealedSkin_ = false;
  /// The skin the reveal offered [-1: no reveal].
  int offered_ = -1;
  bool tappedKeep_ = false;
  /// A video opened after the keep button was tapped.
  bool keepVideoOpened_ = false;
  /// The close button of the video showing now was seen.
  bool closeSeen_ = false;
  /// Unscaled time of the last tap.
  double tappedAt_ = 0.0;
  /// The button being waited on, and since when it has been pressable [-1: not yet].
  GameObject* target_ = nullptr;
  double readySince_ = -1.0;
  bool fingerDown_ = false;
  float tapX_ = 0.0f, tapY_ = 0.0f;
  std::string screens_;
};
