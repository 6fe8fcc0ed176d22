#pragma once
// The house ads' own screen: a full-screen panel over everything else that plays the game's
// advertisement, counts the seconds down, and offers a small early close while the video runs
// and a close button once it has played. Its backdrop takes every press, so nothing under it is
// pressed while it shows. The widgets are authored content; this only shows, counts and closes.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class Image;
class Text;

class HouseAdScreen final : public Behaviour {
 public:
  /// The whole overlay; hidden until a video shows.
  Ref<GameObject> panel;
  /// The countdown group, hidden once the video has played.
  Ref<GameObject> timer;
  /// Whole seconds left.
  Ref<Text> countdown;
  /// The share played [0..1], as a fill round the countdown.
  Ref<Image> progress;
  /// Shown once the video has played: closes with the reward.
  Ref<GameObject> closeButton;
  /// Shown while the video plays: closes early, without the reward.
  Ref<GameObject> skipButton;
  /// Called when the player asks to close (either control, or Esc); the SDK decides what the
  /// close is worth.
  std::function<void()> onCloseRequested;

  /// Shows the panel for a video of `seconds` [> 0], at its start.
  void Open(float seconds);
  /// Shows `played` of `length` seconds: the countdown, the fill, and the close button at the end.
  void ShowPlayed(float played, float length);
  void Hide();
  bool isOpen() const;
  /// What the close controls call.
  void RequestClose();

  /// Esc closes, as the controls do.
  void Update() override;

 private:
  /// The whole seconds last shown, so each new one ticks once [-1: none yet].
  int shownSeconds_ = -1;
};
