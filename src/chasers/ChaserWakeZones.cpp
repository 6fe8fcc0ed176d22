/*
 * Build makes one switched-off trigger per agent and wires it to wake that agent; Start then
 * places and switches on the triggers of agents whose objects are active. Both rely on `agents`
 * and `zones` being paired by index, so neither list may be reordered or trimmed alone.
 */
#include "chasers/ChaserWakeZones.h"

#include "chasers/Agent.h"
#include "chasers/AgentActivationAreaController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

ChaserWakeZones* ChaserWakeZones::Build(Transform* parent, const std::vector<Agent*>& agents, float courseHeight) {
  GameObject* root = GameObject::Create("ActivationZones", parent);
  auto* set = root->AddComponent<ChaserWakeZones>();
  set->agents = agents;
  set->courseHeight = courseHeight;
  for (Agent* agent : agents) {
    GameObject* zone = GameObject::Create("ActivationZone", root->transform());
    zone->SetLayer(Layers::IgnoreRaycast);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({kWidth, kHeight, kDepth});
    // Raised by half its height, so the trigger stands on its origin and not half sunk below it.
    box->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    // A chaser knocked out before its zone fires is gone by then.
    Ref<Agent> target = agent;
    zone->AddComponent<AgentActivationAreaController>()->action.push_back([target] {
      if (target) target->SetAgentActiveToFollow();
    });
    zone->SetActive(false);
    set->zones.push_back(zone);
  }
  return set;
}

void ChaserWakeZones::Start() {
  for (size_t i = 0; i < zones.size() && i < agents.size(); ++i) {
    const Agent* agent = agents[i];
    if (!agent->gameObject()->activeSelf()) continue;
    // On the course, where the runner passes, also for a chaser waiting on a roof.
    Vector3 at = agent->transform()->position();
    // A chaser at z 50 gets its zone's centre at z 60.
    at.z += kPastChaser;
    at.x = 0.0f;
    at.y = courseHeight;
    zones[i]->transform()->SetPosition(at);
    zones[i]->SetActive(true);
  }
}
