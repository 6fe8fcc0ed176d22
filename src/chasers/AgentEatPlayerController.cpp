/*
 * Passes the runner's entry on to action_ToEat, again on each re-entry.
 */
#include "chasers/AgentEatPlayerController.h"

void AgentEatPlayerController::OnTriggerEnter(Collider& other) {
  if (ZoneEvent::IsRunnerDuringRun(other)) ZoneEvent::Invoke(action_ToEat);
}
