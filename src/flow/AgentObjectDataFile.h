#pragma once
// The on-disk form of chaser tunings: one JSON object per file under agents/, fields in their
// declaration order; the hardness is written by name.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shared/AgentObjectData.h"

class AgentObjectDataFile {
 public:
  using Library = std::map<std::string, std::shared_ptr<const AgentObjectData>>;

  /// Reads one tuning; on failure `error` names the file and the field.
  static std::shared_ptr<AgentObjectData> Read(const std::string& file, std::string& error);
  /// Every "*.json" of the folder, by asset name; false (with `error`) at the first bad file.
  static bool ReadFolder(const std::string& folder, Library& out, std::string& error);
  static nlohmann::ordered_json ToJson(const AgentObjectData& data);
  static bool Write(const std::string& file, const AgentObjectData& data, std::string& error);

  static const char* HardnessName(AgentHardnessLevel level);
  static std::optional<AgentHardnessLevel> HardnessFromName(const std::string& name);
};
