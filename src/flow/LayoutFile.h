#pragma once
// The on-disk form of layouts: one JSON object per layout under layouts/ (layout_00.json ...),
// fields in their declaration order, vectors as [x, y, z], trap kinds and chaser tunings by
// name. Reading checks that the layout holds together (counts, per-kind lists, references);
// every error names the file and the field.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/AgentObjectDataFile.h"
#include "flow/SavedLevelData.h"

class LayoutFile {
 public:
  /// The layouts the level queue draws from [layout_00 .. layout_29].
  static constexpr int kLayoutCount = 30;

  /// Reads one layout; chaser tunings are looked up in `agents`.
  static std::shared_ptr<SavedLevelData> Read(const std::string& file, const AgentObjectDataFile::Library& agents, std::string& error);
  static nlohmann::ordered_json ToJson(const SavedLevelData& data);
  static bool Write(const std::string& file, const SavedLevelData& data, std::string& error);

  /// The tunings of `assetsDir`/agents, then the kLayoutCount layouts of `assetsDir`/layouts, in
  /// layout order. All or nothing: on failure `out` is left empty.
  static bool ReadAll(const std::string& assetsDir, std::vector<std::shared_ptr<const SavedLevelData>>& out, std::string& error);
  /// "layout_07.json" for 7.
  static std::string FileName(int layoutIndex);

  static const char* TrapTypeName(TrapType type);
};
