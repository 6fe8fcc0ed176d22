/*
 * Hands the arranged objects to the layout; a failed step leaves it partly overwritten.
 */
#include "flow/SavedLevelDataInspector.h"

#include "flow/SavedLevelData.h"

bool SavedLevelDataInspector::SaveLevel() {
  if (!data->FillAgents(agent) || !data->FillTraps(trapTypeDefs)) return false;
  data->SetEnvUtils(platformQuad, buildings, keyPos, finishlinePos);
  return true;
}
