/*
 * Fires one list when the runner enters and another when it leaves, both behind the same check.
 */
#include "chasers/AgentTurnToPlayerController.h"

void AgentTurnToPlayerController::OnTriggerEnter(Collider& other) {
  if (ZoneEvent::IsRunnerDuringRun(other)) ZoneEvent::Invoke(action_ToPlayer);
}

void AgentTurnToPlayerController::OnTriggerExit(Collider& other) {
  if (ZoneEvent::IsRunnerDuringRun(other)) ZoneEvent::Invoke(action_ToForward);
}
