#pragma once
// Shows toasts from a pool of three copies of a toast template on a canvas, in turn, each drawn
// over the others when it appears. Callers name the message; they never pass text.
#include <array>
#include <functional>

#include "platform/core/Behaviour.h"
#include "ui/NotiMessages.h"

class GameObject;
class RectTransform;
class Transform;

class InGameNotificationManager : public Behaviour {
 public:
  static constexpr int kPoolSize = 3;

  /// The one live manager.
  static InGameNotificationManager* instance;
  /// Pool slot the next toast uses.
  static int notificationIndex;

  /// Builds one copy of the toast template under the given parent; the copy's root carries a
  /// SingleNotification.
  std::function<GameObject*(Transform*)> NotificationReference;
  /// Parent of the pooled toasts.
  Transform* ContainerCanvas = nullptr;
  std::array<GameObject*, kPoolSize> SingleNotis{};
  /// The same toasts' UI transforms, used to reorder them.
  std::array<RectTransform*, kPoolSize> moveToFront{};
  /// Children of ContainerCanvas, counted a second after start.
  int childCountOfCanvas = 0;

  ~InGameNotificationManager() override;
  void Awake() override;
  void Start() override;

  /// Shows one toast. [Limit: after the manager's first frame]
  void SendANoti(NotiMessages mes);
};
