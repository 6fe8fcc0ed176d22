#include "platform/core/JsonAssetReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <type_traits>

#include "platform/core/AtomicFile.h"
#include "platform/core/FloatText.h"
#include "platform/core/TextFile.h"

namespace {
// Kept for the whole run because IntValue returns a pointer into it.
const std::string kIntRange = "expected an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                              std::to_string(std::numeric_limits<int>::max());

// The JSON integer as an int; what an int cannot hold is refused, not wrapped. Null when `v`
// is one, else what is wrong with it.
const char* IntValue(const nlohmann::json& v, int& out) {
  // 3.0 is refused too: the library stores it as a float, not an integer.
  if (!v.is_number_integer()) return "expected an integer";
  // The parser stores non-negative integers as unsigned, so each kind is compared in its own type.
  // Read as int64_t, 18446744073709551615 would become -1 and pass.
  const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                           : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 v.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return kIntRange.c_str();
  out = static_cast<int>(v.get<int64_t>());
  return nullptr;
}

// The library's document builder, told where the text went wrong. Its exceptions give no
// position for some errors (a number too large for a double), so it reports through here.
struct PositionedParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  // The false turns the library's exceptions off, so a syntax error comes back as a false result
  // from sax_parse.
  explicit PositionedParser(nlohmann::json& out) : json_sax_dom_parser(out, false) {}
  // Hides the base class's handler rather than overriding it: sax_parse is a template and calls
  // the handler of the type it is given, so Parse must pass a PositionedParser.
  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& error) {
    // At least 1, because 0 means that no error was met.
    errorAt = std::max<size_t>(position, 1);
    if constexpr (std::is_same_v<Exception, nlohmann::detail::parse_error>) {
      // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while
      // parsing value - invalid literal; last read: 'abc'": the reason, without the text read.
      std::string what = error.what();
      size_t from = what.find("syntax error");
      // If "; last read" is absent the count is huge, and substr simply stops at the end of the
      // message.
      reason = from == std::string::npos ? "" : what.substr(from, what.find("; last read") - from);
    } else {
      // The library's own message for this case quotes the number, so a fixed phrase replaces it.
      reason = "a number out of range";
    }
    return false;
  }
  size_t errorAt = 0;  ///< [Units: bytes read, from 1] where parsing stopped; 0 while none
  std::string reason;  ///< what the parser found wrong, quoting nothing of the text
};
}  // namespace

// Test the result before using `out`: it is reset to null after a syntax error, but still holds
// the parsed value when the top is not an object.
bool JsonAssetReader::Parse(json& out) {
  std::string text;
  if (!TextFile::Read(file_, kMaxFileBytes, text, error_)) return false;
  PositionedParser parser(out);
  if (!json::sax_parse(text, &parser)) {
    // The builder fills `out` as it reads, so a failure would otherwise leave half a document
    // there.
    out = json();
    // Name the line and column of the byte the parser stopped at.
    size_t at = std::min(parser.errorAt > 0 ? parser.errorAt - 1 : 0, text.size());
    size_t lineStart = 0;
    if (size_t nl = at > 0 ? text.rfind('\n', at - 1) : std::string::npos; nl != std::string::npos) lineStart = nl + 1;
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(lineStart), '\n');
    // The end of the text is tested first, as nothing is left there to quote.
    std::string what = at >= text.size()   ? "(the text ends early)"
                       : quoteText         ? "at '" + TextFile::Excerpt(std::string_view(text).substr(at)) + "'"
                       : "(" + (parser.reason.empty() ? std::string("malformed here") : parser.reason) + ")";
    error_ = file_ + ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1) + ": not valid JSON " + what;
    return false;
  }
  if (!out.is_object()) return Fail("", "expected an object at the top");
  return true;
}

// Returns false so that a bool reader can end with `return Fail(...)`; readers that return a
// pointer must return nullptr themselves.
bool JsonAssetReader::Fail(const std::string& path, const std::string& what) {
  if (error_.empty()) error_ = file_ + ": field '" + path + "': " + what;
  return false;
}

// The pointer returned leads into `obj`, so it lasts only while that document is alive and
// unchanged.
const JsonAssetReader::json* JsonAssetReader::Field(const json& obj, const std::string& path, const char* name) {
  if (!ok()) return nullptr;
  // Without this test find would return end() for a non-object, and the member would be reported
  // as missing.
  if (!obj.is_object()) {
    Fail(path, "expected an object");
    return nullptr;
  }
  auto it = obj.find(name);
  if (it == obj.end()) {
    Fail(Join(path, name), "missing");
    return nullptr;
  }
  return &*it;
}

// `out` keeps its old value on failure, since IntValue writes it only after the range check.
bool JsonAssetReader::Int(const json& obj, const std::string& path, const char* name, int& out) {
  const json* v = Field(obj, path, name);
  if (!v) return false;
  if (const char* wrong = IntValue(*v, out)) return Fail(Join(path, name), wrong);
  return true;
}

bool JsonAssetReader::Float(const json& obj, const std::string& path, const char* name, float& out) {
  const json* v = Field(obj, path, name);
  if (!v) return false;
  return Number(*v, Join(path, name), out);
}

// Checks ok() itself because callers may pass a value that did not come through Field. Integers
// are accepted as well as fractions.
bool JsonAssetReader::Number(const json& value, const std::string& path, float& out) {
  if (!ok()) return false;
  if (!value.is_number()) return Fail(path, "expected a number");
  const double d = value.get<double>();
  // The parser reads 1e999 as infinity, and a double beyond a float's range has no float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return Fail(path, "expected a finite number");
  out = static_cast<float>(d);
  return true;
}

bool JsonAssetReader::Bool(const json& obj, const std::string& path, const char* name, bool& out) {
  const json* v = Field(obj, path, name);
  if (!v) return false;
  if (!v->is_boolean()) return Fail(Join(path, name), "expected true or false");
  out = v->get<bool>();
  return true;
}

bool JsonAssetReader::String(const json& obj, const std::string& path, const char* name, std::string& out) {
  const json* v = Field(obj, path, name);
  if (!v) return false;
  if (!v->is_string()) return Fail(Join(path, name), "expected a string");
  out = v->get<std::string>();
  return true;
}

const JsonAssetReader::json* JsonAssetReader::Array(const json& obj, const std::string& path, const char* name) {
  const json* v = Field(obj, path, name);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(Join(path, name), "expected an array");
    return nullptr;
  }
  return v;
}

// `group` must not be 0. With a group of 3, 7 numbers are refused (7 % 3 is 1), while an empty
// array passes.
bool JsonAssetReader::Floats(const json& obj, const std::string& path, const char* name, size_t group,
                             std::vector<float>& out) {
  const json* v = Array(obj, path, name);
  if (!v) return false;
  if (v->size() % group != 0) return Fail(Join(path, name), "expected a multiple of " + std::to_string(group) + " numbers");
  // Cleared only after the shape checks; a bad element later on leaves the values before it in
  // `out`.
  out.clear();
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    float value = 0.0f;
    if (!Number((*v)[i], Index(Join(path, name), i), value)) return false;
    out.push_back(value);
  }
  return true;
}

bool JsonAssetReader::Ints(const json& obj, const std::string& path, const char* name, std::vector<int>& out) {
  const json* v = Array(obj, path, name);
  if (!v) return false;
  out.clear();
  for (size_t i = 0; i < v->size(); ++i) {
    int value = 0;
    if (const char* wrong = IntValue((*v)[i], value)) return Fail(Index(Join(path, name), i), wrong);
    out.push_back(value);
  }
  return true;
}

// Writes straight into `out`, so a failure at element 5 leaves the first five replaced.
bool JsonAssetReader::Matrix(const json& value, const std::string& path, Matrix4x4& out) {
  if (!ok()) return false;
  if (!value.is_array() || value.size() != 16) return Fail(path, "expected 16 numbers");
  for (size_t i = 0; i < 16; ++i) {
    // GLM indexes the column first: element 13 goes to column 3, row 1.
    if (!Number(value[i], Index(path, i), out[static_cast<int>(i / 4)][static_cast<int>(i % 4)])) return false;
  }
  return true;
}

bool JsonAssetReader::Quat(const json& obj, const std::string& path, const char* name, Quaternion& out) {
  const json* v = Field(obj, path, name);
  if (!v) return false;
  if (!v->is_array() || v->size() != 4) return Fail(Join(path, name), "expected 4 numbers (x, y, z, w)");
  // Collected here first, so `out` changes only when all four are good.
  float q[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!Number((*v)[i], Index(Join(path, name), i), q[i])) return false;
  }
  // The file puts w last and the constructor takes it first: [0, 0, 0, 1] becomes the identity.
  // The length is not checked or normalised.
  out = Quaternion(q[3], q[0], q[1], q[2]);
  return true;
}

double JsonAssetReader::Decimal(float value) {
  char text[32];
  auto [end, ec] = FloatText::Format(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

namespace {
// Indented by two like dump(2), except that an array of numbers (a vector, a colour, a list of
// speeds) stays on one line: assets read and diff one value per line.
void Dump(const nlohmann::ordered_json& value, int depth, std::string& out) {
  if (value.is_array() && !value.empty() && std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
    out += "[";
    for (auto it = value.begin(); it != value.end(); ++it) out += (it == value.begin() ? "" : ", ") + it->dump();
    out += "]";
    return;
  }
  // Empty containers go here too and print as {} or [] on one line.
  if (!value.is_structured() || value.empty()) {
    out += value.dump();
    return;
  }
  const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
  out += value.is_object() ? "{\n" : "[\n";
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it != value.begin()) out += ",\n";
    out += indent;
    // Dumping the key as a JSON string adds its quotes and escapes.
    if (value.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
    Dump(*it, depth + 1, out);
  }
  out += "\n" + std::string(static_cast<size_t>(2 * depth), ' ') + (value.is_object() ? "}" : "]");
}
}  // namespace

bool JsonAssetReader::WriteFile(const std::string& file, const nlohmann::ordered_json& doc, std::string& error) {
  std::string text;
  Dump(doc, 0, text);
  // A new file beside it, renamed over it: never written through a link.
  return AtomicFile::Replace(file, text + "\n", error);
}
