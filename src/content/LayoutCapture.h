#pragma once
// Turns an arrangement (the authoring scene a designer lays out, docs/arrangement-format.md)
// into a layout: builds the arranged objects as a scene of real prefabs (traps carrying their
// speeds, chasers carrying their tunings, the tile pool, buildings, key, finish line), lets a
// SavedLevelDataInspector capture them and writes the result with the game's layout writer.
#include <memory>
#include <string>

#include "flow/AgentObjectDataFile.h"
#include "flow/SavedLevelData.h"

class LayoutCapture {
 public:
  /// Rotations are captured to this step [Units: degrees], finer than anyone authors and
  /// coarser than the float noise of the transform's quaternion (89.99999 for 90).
  static constexpr double kAngleStep = 0.001;

  /// `tunings`: the chaser tunings arrangements may name.
  explicit LayoutCapture(AgentObjectDataFile::Library tunings) : tunings_(std::move(tunings)) {}

  /// The layout of one arrangement, named after the arrangement's "name"; null with `error`
  /// naming the file and the field. Builds in the current engine, or in one of its own when
  /// none runs; the authoring scene is gone (or destroyed, at the end of the current frame)
  /// when it returns.
  std::shared_ptr<SavedLevelData> Capture(const std::string& arrangementFile, std::string& error) const;

  /// The tunings of the assets folder that holds `arrangementsFolder`: its sibling "agents".
  static std::string TuningsFolder(const std::string& arrangementsFolder);
  /// Captures one arrangement into `layoutFile`, with the tunings of its assets folder.
  /// Nothing is written on failure.
  static bool CaptureFile(const std::string& arrangementFile, const std::string& layoutFile, std::string& error);

 private:
  AgentObjectDataFile::Library tunings_;
};
