#include "course/MovingTrapController.h"

#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

void MovingTrapController::Start() {
  if (!isMove) return;
  movingPartStartPos = movingPart->transform()->localPosition();
  if (isFirstDown) SendDown();
}

void MovingTrapController::SendDown() {
  if (cor) StopRoutine(cor);
  cor = StartRoutine(SmoothMove(movingPartStartPos, movingPartFinalPos, animationTime, nullptr));
}

void MovingTrapController::SendUpdown() {
  cor = StartRoutine(SmoothMove(movingPartFinalPos, movingPartStartPos, animationTime, [this] { SendDown(); }));
}

Routine MovingTrapController::SmoothMove(Vector3 start, Vector3 end, float _animTime, std::function<void()> action) {
  Transform* part = movingPart->transform();
  float elapsed = 0.0f;
  while (elapsed <= _animTime) {
    Vector3 p = start + (end - start) * Mathf::Clamp01(elapsed / _animTime);
    lineRenderer->SetPosition(1, p);
    part->SetLocalPosition(p);
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  part->SetLocalPosition(end);
  // With a partner, every end of a stroke sends the partner down and lifts this trap from its
  // down position; partners started in turn thus alternate.
  if (sideTrap) {
    sideTrap->SendDown();
    cor = StartRoutine(SmoothMove(movingPartFinalPos, movingPartStartPos, animationTime, nullptr));
  } else if (action) {
    action();
  } else {
    SendUpdown();
  }
}
