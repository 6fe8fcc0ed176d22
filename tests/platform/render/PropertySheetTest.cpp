// A sheet finds every value it was given, whatever the order of the calls, and lists them in id
// order: batching compares two materials' values side by side in that order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PropertySheet.h"

namespace {
TEST(PropertySheetTest, FindsEachValueAndListsThemInIdOrder) {
  PropertySheet sheet;
  // Ids arrive out of order, at both ends and in the middle; one is set twice.
  for (int id : {40, 10, 30, 50, 20, 30}) sheet.SetFloat(id, static_cast<float>(id));
  sheet.SetVector(5, glm::vec4(1, 2, 3, 4));
  sheet.SetMatrix(45, Matrix4x4(2.0f));

  std::vector<int> ids;
  for (const auto& [id, value] : sheet.values()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{5, 10, 20, 30, 40, 45, 50}));
  for (int id : {10, 20, 30, 40, 50}) EXPECT_EQ(sheet.GetFloat(id, -1.0f), static_cast<float>(id)) << id;
  EXPECT_EQ(sheet.GetVector(5), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(sheet.GetMatrix(45), Matrix4x4(2.0f));
  for (int id : {0, 7, 35, 60}) EXPECT_EQ(sheet.Find(id), nullptr) << id;
}
}  // namespace
