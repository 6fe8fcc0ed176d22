/*
 * Turns a recorded run into text and back. Text writes nine header lines and then the input
 * script, with a checksum over everything below the "sum" line. Load reads a file and hands it to
 * Parse, which takes the same lines in the same fixed order: magic, version and checksum first,
 * then the fields, giving up at the first one that is wrong. Writer and reader share the key words
 * and the form of the sum, so a change to one side needs the same change in the other.
 */
#include "platform/app/ReplayFile.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/FloatText.h"
#include "platform/core/TextFile.h"

namespace {
constexpr std::string_view kMagic = "runaway-replay 1";
/// A replay of hours of play is far smaller [Units: bytes].
constexpr size_t kMaxReplayBytes = 16u << 20;
/// The header's lines after the magic, in order: "version", "sum", then these.
constexpr int kHeaderLines = 9;

// FNV-1a: enough to tell an edited file, not meant to stop a forger.
uint64_t Checksum(std::string_view text) {
  // The product wraps modulo 2^64, which unsigned arithmetic defines. Taking the characters as
  // unsigned keeps bytes above 127 from being sign-extended into the hash, so the sum does not
  // depend on whether plain char is signed.
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string SumText(uint64_t sum) {
  // Sixteen digits and the closing null fit in 24. The width is fixed because Parse compares this
  // text and not the number: a sum without its leading zeros, or in capitals, does not match.
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, sum);
  return text;
}

// Gives an empty word when formatting fails; the result line then holds fewer than six words and
// Parse refuses it.
std::string FloatWord(float v) {
  char text[32];
  auto [end, ec] = FloatText::Format(text, text + sizeof text, v);
  return std::string(text, ec == std::errc() ? end : text);
}

bool ReadFloat(std::string_view s, float& out) {
  double v = 0.0;
  auto [ptr, ec] = FloatText::Parse(s.data(), s.data() + s.size(), v);
  // The whole word has to be used up, so "1.5x" is refused. The range is written as a negated
  // "inside" so that a NaN, which fails every comparison, is refused as well.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !(v > -1e9 && v < 1e9)) return false;
  out = static_cast<float>(v);
  return true;
}

// Runs of spaces give no empty words: " 1  Fail" is two. The words are views into `line`, so the
// text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The header line `key rest`: the rest, or nothing when the line is another.
std::optional<std::string_view> Field(std::string_view line, std::string_view key) {
  // With the key "flags", the line "flags --layout 8" gives "--layout 8", a bare "flags" gives an
  // empty view, and "flagship" gives nothing because a space must follow the key.
  if (line.substr(0, key.size()) != key || (line.size() > key.size() && line[key.size()] != ' ')) return std::nullopt;
  return line.size() > key.size() ? line.substr(key.size() + 1) : std::string_view();
}
}  // namespace

std::string ReplayFile::Describe(const Result& r) {
  return std::to_string(r.index) + " " + r.outcome + " " + std::to_string(r.frame) + " " + FloatWord(r.runnerAt[0]) + " " + FloatWord(r.runnerAt[1]) + " " +
         FloatWord(r.runnerAt[2]);
}

std::string ReplayFile::Text() const {
  // The body comes first because the sum written above it is taken over exactly these bytes.
  // `flags` must hold no line break: Parse finds each field by its line number.
  const std::string body = "seed " + std::to_string(seed) + "\nflags" + (flags.empty() ? "" : " " + flags) + "\nscripted " + (scripted ? "yes" : "no") +
                           "\nstore " + (freshStore ? "fresh" : "saved") + "\nscreen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\nresult " + Describe(result) + "\n" + input;
  return std::string(kMagic) + "\nversion " + version + "\nsum " + SumText(Checksum(body)) + "\n" + body;
}

std::optional<ReplayFile> ReplayFile::Load(const std::string& path, const std::string& thisVersion, std::string& error) {
  std::string text;
  if (!TextFile::Read(path, kMaxReplayBytes, text, error)) return std::nullopt;
  return Parse(text, path, thisVersion, error);
}

std::optional<ReplayFile> ReplayFile::Parse(const std::string& text, const std::string& source, const std::string& thisVersion, std::string& error) {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  // The magic line counts as one of the nine. Whatever follows the ninth line stays in `rest`
  // untouched and becomes the input script.
  for (int i = 0; i < kHeaderLines && !rest.empty(); ++i) {
    const size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  auto fail = [&](size_t line, const std::string& what) {
    error = source + ":" + std::to_string(line + 1) + ": " + what;
    return std::nullopt;
  };
  if (lines.empty() || lines[0] != kMagic) return fail(0, "not a replay (it starts with '" + TextFile::Excerpt(lines.empty() ? "" : lines[0]) + "')");
  if (lines.size() < kHeaderLines) return fail(lines.size(), "the replay ends inside its header");
  ReplayFile r;
  auto version = Field(lines[1], "version");
  if (!version) return fail(1, "expected the line 'version' of the game that recorded it");
  r.version = std::string(*version);
  // Tested before the checksum, so a replay of another version is reported as that. The sum does
  // not cover this line.
  if (r.version != thisVersion) {
    error = source + ": recorded by runaway " + TextFile::Excerpt(r.version, 80) + ", and this is runaway " + thisVersion +
            ": a replay plays only in the version that recorded it";
    return std::nullopt;
  }
  auto sum = Field(lines[2], "sum");
  if (!sum) return fail(2, "expected the line 'sum' with the replay's checksum");
  // The lines are views into `text`, so the distance between the pointers is an offset in it, and
  // the 1 steps over the line break. That break exists, since nine lines were found and this is
  // the third.
  const size_t bodyStart = static_cast<size_t>(lines[2].data() + lines[2].size() + 1 - text.data());
  if (*sum != SumText(Checksum(std::string_view(text).substr(bodyStart)))) {
    return fail(2, "the checksum does not match what the file holds: it was changed after it was recorded");
  }
  // The checksum stands for what follows; a file that matches it yet reads wrong was written
  // wrong, and still says where.
  auto seed = Field(lines[3], "seed");
  long long n = 0;
  // The upper bound is the largest 32-bit value, so the cast below loses nothing.
  if (!seed || !CommandLine::ParseInt(std::string(*seed), 0, 4294967295LL, n)) return fail(3, "expected 'seed N', N from 0 to 4294967295");
  r.seed = static_cast<uint32_t>(n);
  auto flags = Field(lines[4], "flags");
  if (!flags) return fail(4, "expected 'flags' and the game's flags of the run");
  r.flags = std::string(*flags);
  auto scripted = Field(lines[5], "scripted");
  if (!scripted || (*scripted != "yes" && *scripted != "no")) return fail(5, "expected 'scripted yes' or 'scripted no'");
  r.scripted = *scripted == "yes";
  auto store = Field(lines[6], "store");
  if (!store || (*store != "fresh" && *store != "saved")) return fail(6, "expected 'store fresh' or 'store saved'");
  r.freshStore = *store == "fresh";
  auto screen = Field(lines[7], "screen");
  // A missing key leaves the list empty, so the one test of its size catches both that and a wrong
  // number of words.
  std::vector<std::string_view> size = screen ? Words(*screen) : std::vector<std::string_view>();
  long long w = 0, h = 0;
  if (size.size() != 2 || !CommandLine::ParseInt(std::string(size[0]), 1, 16384, w) || !CommandLine::ParseInt(std::string(size[1]), 1, 16384, h)) {
    return fail(7, "expected 'screen WIDTH HEIGHT' in pixels from 1 to 16384");
  }
  r.screenWidth = static_cast<int>(w);
  r.screenHeight = static_cast<int>(h);
  auto result = Field(lines[8], "result");
  std::vector<std::string_view> words = result ? Words(*result) : std::vector<std::string_view>();
  long long index = 0;
  // The count of words is tested first, as the later terms index into the list. A term that fails
  // may leave r.result partly filled, which does no harm because `r` is then dropped.
  const bool resultGood = words.size() == 6 && CommandLine::ParseInt(std::string(words[0]), 1, 1000000, index) &&
                          (words[1] == "Success" || words[1] == "Fail") && CommandLine::ParseInt(std::string(words[2]), 0, 1LL << 40, r.result.frame) &&
                          ReadFloat(words[3], r.result.runnerAt[0]) && ReadFloat(words[4], r.result.runnerAt[1]) && ReadFloat(words[5], r.result.runnerAt[2]);
  if (!resultGood) return fail(8, "expected 'result INDEX Success|Fail STEP X Y Z'");
  r.result.index = static_cast<int>(index);
  r.result.outcome = std::string(words[1]);
  r.input = std::string(rest);
  // The header's lines stay as blank ones, so that the script's errors name the file's lines.
  auto script = InputScript::Parse(std::string(kHeaderLines, '\n') + r.input, source, error);
  if (!script) return std::nullopt;
  r.script = std::move(*script);
  return r;
}
