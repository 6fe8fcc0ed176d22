#pragma once
// The main scene's loading screen: the game's title over a bright backdrop and a rounded
// progress bar, shown by the level manager while a level scene loads. A layout that cannot be
// read is shown here in place of the bar.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class Text;

class LoadingScreen : public Behaviour {
 public:
  /// The bar's filled part [fill 0..1].
  Ref<Image> barFront;
  /// The bar's track and frame, hidden when an error is shown.
  Ref<GameObject> bar;
  /// An error message under the title; hidden unless there is one.
  Ref<Text> message;

  /// Shows `text` (a load error) and hides the bar.
  void ShowError(const std::string& text);

  /// Builds the screen on its own canvas, drawn over every other one, in the scene being
  /// built; the component sits on the canvas object, which is what is shown and hidden.
  static LoadingScreen* Build();
};
