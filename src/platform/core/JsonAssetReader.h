#pragma once
// Reads fields of an asset's JSON and keeps the first error, naming the file and the field
// ("anim/Easy_Run.json: field 'frames[3].matrices[2]': expected 16 numbers"). Readers return
// false once anything failed, so a loader can chain them and report once.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class JsonAssetReader {
 public:
  using json = nlohmann::json;

  explicit JsonAssetReader(std::string file) : file_(std::move(file)) {}

  /// Malformed JSON is quoted where it goes wrong. A reader of a file that holds secrets (app
  /// keys) turns this off and reports the parser's reason alone, which never quotes the text.
  bool quoteText = true;

  /// The largest asset file read [Units: bytes]; baked animations are the largest.
  static constexpr size_t kMaxFileBytes = 256u << 20;

  /// Reads and parses the whole file; malformed JSON is reported as "FILE:LINE:COLUMN: ...".
  bool Parse(json& out);

  /// The member `name` of `obj`, whose own path is `path` ("" for the top); null (and an
  /// error) when missing.
  const json* Field(const json& obj, const std::string& path, const char* name);
  /// An integer that fits an int as written: 4294967304 is refused, not read as 8.
  bool Int(const json& obj, const std::string& path, const char* name, int& out);
  /// A number that a float holds as a finite value.
  bool Float(const json& obj, const std::string& path, const char* name, float& out);
  bool Bool(const json& obj, const std::string& path, const char* name, bool& out);
  bool String(const json& obj, const std::string& path, const char* name, std::string& out);
  /// `value` (whose path is `path`) as a finite float; false (and an error) otherwise.
  bool Number(const json& value, const std::string& path, float& out);
  /// A flat array of numbers whose length is a multiple of `group`.
  bool Floats(const json& obj, const std::string& path, const char* name, size_t group, std::vector<float>& out);
  bool Ints(const json& obj, const std::string& path, const char* name, std::vector<int>& out);
  /// A member that is an array; null (and an error) otherwise.
  const json* Array(const json& obj, const std::string& path, const char* name);
  /// 16 numbers, column by column.
  bool Matrix(const json& value, const std::string& path, Matrix4x4& out);
  /// x, y, z, w.
  bool Quat(const json& obj, const std::string& path, const char* name, Quaternion& out);

  /// Records an error about the field at `path` (the first one is kept); returns false.
  bool Fail(const std::string& path, const std::string& what);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  static std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
  /// The float as the shortest decimal that reads back to it (0.1f gives 0.1, not
  /// 0.10000000149), for assets that people read and diff.
  static double Decimal(float value);
  /// Writes an asset as indented JSON, its fields in their authored order; false with `error` naming the file when it cannot.
  static bool WriteFile(const std::string& file, const nlohmann::ordered_json& doc, std::string& error);

 private:
  std::string file_;
  std::string error_;
};
