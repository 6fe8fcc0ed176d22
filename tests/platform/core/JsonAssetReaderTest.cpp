// Asset JSON that does not parse: the error names the line and column, and quotes the text
// there short and printable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/JsonAssetReader.h"
#include "TempFolder.h"

TEST(JsonAssets, MalformedJsonNamesTheLineAndColumn) {
  const TempFolder dir;
  const auto file = dir / "asset.json";
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }\n", ":3:8: not valid JSON at '}\\x0a'"},
      {"{\"a\": \x01}", ":1:7: not valid JSON at '\\x01}'"},
      {"{\"a\": [1, 2,\n", ":2:1: not valid JSON (the text ends early)"},
      // A number too large for a double: where its digits end.
      {"{\"a\": " + std::string(100000, '9') + "}", ":1:100006: not valid JSON at '9}'"},
      {"{\"a\": \"" + std::string(100000, 'z'), ":1:100008: not valid JSON (the text ends early)"},
  };
  for (const auto& [text, says] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    JsonAssetReader reader(file.string());
    nlohmann::json doc;
    EXPECT_FALSE(reader.Parse(doc));
    EXPECT_EQ(reader.error(), file.string() + says);
  }
}
