#pragma once
// The on-disk form of layouts: one JSON object per layout under layouts/ (layout_00.json ...),
// fields in their declaration order, vectors as [x, y, z], trap kinds and chaser tunings by
// name. Reading checks that the layout holds together (counts, per-kind lists, references)
// and stays within what a layout may ask (LayoutLimits: counts and the world's bounds); every
// error names the file and the field.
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

  /// One layout of the level queue: its data, or why it was refused.
  struct Loaded {
    std::shared_ptr<const SavedLevelData> data;
    std::string error;
  };
  /// The tunings of `assetsDir`/agents, then each of the kLayoutCount layouts of
  /// `assetsDir`/layouts, in layout order: a refused layout leaves the others read. Without
  /// tunings every layout is refused.
  static std::vector<Loaded> ReadEach(const std::string& assetsDir);
  /// "layout_07.json" for 7.
  static std::string FileName(int layoutIndex);

  static const char* TrapTypeName(TrapType type);
};
