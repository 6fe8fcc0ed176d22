#pragma once
// The pause screen, over everything but the house ads: Esc or the game controller's start
// button opens it and pauses the game (the engine stops game time; only the UI answers), the
// same key again or Resume closes it. It also shows while the window is unfocused, when the game
// does not run in the background, and goes away with the focus's return if that is what opened
// it. After the system stopped the game (sent to the background, or a stall the game dropped) it
// is open when the game comes back, until the player resumes. During a house-ad video Esc is the
// video's: it closes the video and opens nothing here.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class HouseAdScreen;
class Text;

class PauseScreen final : public Behaviour {
 public:
  /// The screen's panel ("PAUSED", Resume, Sound, Quit); hidden while the game runs (it is
  /// built hidden).
  Ref<GameObject> panel;
  /// The sound button's caption: "SOUND ON" or "SOUND OFF".
  Ref<Text> soundCaption;
  /// The question Quit asks first, over the panel's buttons; hidden until then.
  Ref<GameObject> quitQuestion;
  /// The house ads' screen, whose Esc comes first.
  Ref<HouseAdScreen> houseAd;

  PauseScreen() { updatesWhilePaused = true; }

  /// Esc and start open and close the screen.
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void Open();
  /// Hides the screen and lets the game run on.
  void Resume();
  /// Flips the game's sound switch, the one the HUD's settings show.
  void ToggleSound();
  /// Asks whether to quit: a slip of the hand must not end the game.
  void Quit();
  /// The answer yes: the game quits.
  void ConfirmQuit();
  /// The answer no: back to the pause screen's buttons.
  void KeepPlaying();
  bool isOpen() const;

 private:
  void ShowSound();
  /// The HUD's "hold & drag" hint, hidden while the screen is up (its buttons stand over it
  /// and the hint does not apply), when it was showing at the open.
  Ref<GameObject> hiddenHint_;
  /// The screen opened because the window lost its focus, not at the player's request.
  bool openedByBlur_ = false;
};
