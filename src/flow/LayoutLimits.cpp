/*
 * Holds the position check that layout reading applies to each coordinate, and the wording shared
 * by errors about too many objects.
 */
#include "flow/LayoutLimits.h"

#include "platform/core/JsonAssetReader.h"

bool LayoutLimits::ReadPosition(JsonAssetReader& r, const nlohmann::json& value, const std::string& path, Vector3& out) {
  if (!value.is_array() || value.size() != 3) return r.Fail(path, "expected 3 numbers (x, y, z)");
  static constexpr const char* kAxes[] = {"x", "y", "z"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string at = JsonAssetReader::Index(path, i);
    if (!r.Number(value[i], at, out[static_cast<int>(i)])) return false;
    // Both bounds are inclusive: z 1000 passes and 1000.5 fails. The value is already stored in
    // out by now, so out must not be used after a false.
    if (out[static_cast<int>(i)] < kWorldMin[i] || out[static_cast<int>(i)] > kWorldMax[i]) {
      return r.Fail(at, value[i].dump() + " is outside the world (" + kAxes[i] + " from " + nlohmann::json(kWorldMin[i]).dump() + " to " +
                            nlohmann::json(kWorldMax[i]).dump() + " m)");
    }
  }
  return true;
}

std::string LayoutLimits::Beyond(int count, const std::string& what, int most) {
  return std::to_string(count) + " " + what + ", a layout holds at most " + std::to_string(most);
}
