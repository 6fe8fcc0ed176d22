/*
 * Converts chaser tunings between AgentObjectData and JSON files, taking the asset name from the
 * file name without its extension. ReadFolder runs Read on one file after another, and Write
 * passes the result of ToJson to the shared JSON writer. One table of hardness names serves both
 * directions, so a name that is written can be read back. Failures come back as false or null,
 * with the text in `error`.
 */
#include "flow/AgentObjectDataFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "platform/core/JsonAssetReader.h"

namespace fs = std::filesystem;

namespace {
// The index is the enum's numeric value, so reordering these names would change the level that
// existing files load as.
constexpr std::array<const char*, 6> kHardnessNames{"VeryEasy", "Easy", "Medium", "Hard", "Insane", "Giant"};
}  // namespace

const char* AgentObjectDataFile::HardnessName(AgentHardnessLevel level) {
  auto i = static_cast<size_t>(level);
  // A value outside the table gives "?", which HardnessFromName does not accept.
  return i < kHardnessNames.size() ? kHardnessNames[i] : "?";
}

std::optional<AgentHardnessLevel> AgentObjectDataFile::HardnessFromName(const std::string& name) {
  for (size_t i = 0; i < kHardnessNames.size(); ++i) {
    if (name == kHardnessNames[i]) return static_cast<AgentHardnessLevel>(i);
  }
  return std::nullopt;
}

std::shared_ptr<AgentObjectData> AgentObjectDataFile::Read(const std::string& file, std::string& error) {
  JsonAssetReader reader(file);
  JsonAssetReader::json doc;
  auto data = std::make_shared<AgentObjectData>();
  data->name = fs::path(file).stem().string();
  std::vector<float> color;
  std::string hardness;
  // The chain stops at the first field that fails, so the ones after it are not read.
  bool ok = reader.Parse(doc) && reader.Int(doc, "", "AgentRadius", data->AgentRadius) &&
            reader.Int(doc, "", "AgentFollowRadius", data->AgentFollowRadius) &&
            reader.Int(doc, "", "AgentMovementSpeed", data->AgentMovementSpeed) &&
            reader.Float(doc, "", "AgentActivationDistance", data->AgentActivationDistance) &&
            reader.Floats(doc, "", "AgentColor", 4, color) && reader.String(doc, "", "agentHardness", hardness);
  // Checked before the components are indexed, since color[3] needs four elements.
  if (ok && color.size() != 4) ok = reader.Fail("AgentColor", "expected 4 numbers (r, g, b, a)");
  if (ok) data->AgentColor = Color(color[0], color[1], color[2], color[3]);
  if (ok) {
    auto level = HardnessFromName(hardness);
    if (level) {
      data->agentHardness = *level;
    } else {
      ok = reader.Fail("agentHardness", "unknown hardness '" + hardness + "'");
    }
  }
  if (!ok) {
    error = reader.error();
    return nullptr;
  }
  return data;
}

bool AgentObjectDataFile::ReadFolder(const std::string& folder, Library& out, std::string& error) {
  std::error_code ec;
  // With an error_code this returns false instead of throwing, so a plain file or an unreadable
  // path gets the same message as a missing folder.
  if (!fs::is_directory(folder, ec)) {
    error = folder + ": no such folder";
    return false;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no guaranteed order; sorting makes the first bad file reported the
  // same on every run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    auto data = Read(file.string(), error);
    // Tunings read before the bad file stay in `out`.
    if (!data) return false;
    // An entry already in `out` under the same name is replaced.
    out[data->name] = std::move(data);
  }
  return true;
}

nlohmann::ordered_json AgentObjectDataFile::ToJson(const AgentObjectData& data) {
  // This JSON type keeps insertion order, so the order of the assignments below is the order in
  // the file.
  nlohmann::ordered_json j;
  j["AgentRadius"] = data.AgentRadius;
  j["AgentFollowRadius"] = data.AgentFollowRadius;
  j["AgentMovementSpeed"] = data.AgentMovementSpeed;
  j["AgentActivationDistance"] = JsonAssetReader::Decimal(data.AgentActivationDistance);
  const Color& c = data.AgentColor;
  j["AgentColor"] = {JsonAssetReader::Decimal(c.r), JsonAssetReader::Decimal(c.g), JsonAssetReader::Decimal(c.b),
                     JsonAssetReader::Decimal(c.a)};
  j["agentHardness"] = HardnessName(data.agentHardness);
  return j;
}

bool AgentObjectDataFile::Write(const std::string& file, const AgentObjectData& data, std::string& error) {
  return JsonAssetReader::WriteFile(file, ToJson(data), error);
}
