#include "ui/StageFraming.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void StageFraming::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  const float screen = static_cast<float>(Screen::height());
  if (!camera || !above || !below || screen <= 0.0f) return;
  const Rect top = above->screenRect(), bottom = below->screenRect();
  const float bandTop = top.y, bandBottom = bottom.y + bottom.height;
  if (bandTop <= bandBottom) return;
  // The height of the world the whole view spans at the subject, and where the band's middle
  // lies from the view's middle, both in metres there.
  const float view = subjectHeight / (fill * (bandTop - bandBottom) / screen);
  const float distance = view * 0.5f / std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float bandMiddle = ((bandTop + bandBottom) * 0.5f / screen - 0.5f) * view;
  const Vector3 aim = subjectBase + Vector3(0.0f, subjectHeight * 0.5f - bandMiddle, 0.0f);
  const float down = pitch * Mathf::Deg2Rad;
  transform()->SetPosition(aim + Vector3(0.0f, std::sin(down) * distance, -std::cos(down) * distance));
  transform()->LookAt(aim);
}
