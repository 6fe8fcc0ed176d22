#include "course/KeyCollect.h"

#include "course/ContactMarkers.h"
#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

void KeyCollect::Start() {
  // A level built before the progress record is loaded (a tool's) has no key taken yet.
  const bool taken = LevelData::levelKeyState && LevelData::GetKeyState();
  gameObject()->SetActive(!taken);
}

void KeyCollect::OnTriggerEnter(Collider& other) {
  // The runner's trigger collider sits on a child of the runner; a bare tagged collider is not it.
  if (!other.CompareTag(ContactMarkers::kPlayer) || !other.transform()->parent()) return;
  if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
  if (collectParticle) collectParticle->Play();
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
  AudioSystem::Cue("key");
  if (GameManager* gm = GameManager::Instance()) gm->KeyCollected();
  if (onCollected) onCollected(transform()->position());
  cor = StartRoutine(HideAfter(kHideSeconds));
}

Routine KeyCollect::HideAfter(float seconds) {
  co_await Seconds{seconds};
  gameObject()->SetActive(false);
}
