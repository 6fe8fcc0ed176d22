#pragma once
// One pooled toast: sets its text, plays its pop-up animation "notiAnim" and hides itself after
// two seconds of game time. A re-used toast starts its text, animation and two seconds again.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "ui/NotiMessages.h"

class Animator;
class Text;

class SingleNotification : public Behaviour {
 public:
  /// Seconds of game time a toast stays up.
  static constexpr float kShowTime = 2.0f;

  /// Found among the children on first use when not set.
  Text* textim = nullptr;
  Animator* anim = nullptr;
  /// The texts, indexed by the message.
  std::array<std::string, 9> messages{"SELECTED", "TRY AGAIN", "UNLOCKED!", "NOT ENOUGH MONEY!", "NOT READY!", "ALL WAS OPENED IN HERE!",
                                      "NOT ENOUGH KEY!", "PROGRESS NOT SAVED!", "PROGRESS SAVED"};
  /// The pending hide.
  RoutineHandle animCor;

  /// (Re)starts this toast with the message; the manager calls it after activating the toast.
  void Init(NotiMessages mes);
};
