#include "chasers/ChaserKnockOutWatch.h"

#include "chasers/Agent.h"

void ChaserKnockOutWatch::LateUpdate() {
  told_.resize(agents.size(), false);
  for (size_t i = 0; i < agents.size(); ++i) {
    const Agent* agent = agents[i].get();
    if (told_[i] || !agent || !agent->isFallen || agent->charList.empty()) continue;
    // A ragdoll hides every model; a chaser falling into the void keeps its model shown.
    bool modelShown = false;
    for (const GameObject* model : agent->charList) modelShown = modelShown || model->activeSelf();
    if (modelShown) continue;
    told_[i] = true;
    if (onKnockedOut) onKnockedOut(agent->transform()->position());
  }
}
