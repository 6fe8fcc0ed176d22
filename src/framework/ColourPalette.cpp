#include "framework/ColourPalette.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/render/Material.h"

namespace {
constexpr const char* kSetting = "access.palette";

struct Swap {
  Color normal;
  // Indexed by Kind, so the order is Normal, RedGreen, BlueYellow; entry 0 repeats `normal`.
  std::array<Color, ColourPalette::kKinds> in;
};

// The course's hazards and doors and the road map's stops, in the normal palette and the two
// others. Red-green vision keeps blue against yellow-orange, so the reds and greens become
// vermilion, orange and sky blue; blue-yellow vision keeps red against green and cyan, so the
// yellows and blues become pinks and reds.
const std::array<Swap, 7>& Swaps() {
  static const std::array<Swap, 7> swaps{{
      {Color::FromBytes(230, 45, 45), {Color::FromBytes(230, 45, 45), Color::FromBytes(213, 94, 0), Color::FromBytes(230, 45, 45)}},
      {Color::FromBytes(255, 204, 0), {Color::FromBytes(255, 204, 0), Color::FromBytes(255, 204, 0), Color::FromBytes(255, 90, 150)}},
      {Color::FromBytes(40, 110, 230), {Color::FromBytes(40, 110, 230), Color::FromBytes(0, 90, 200), Color::FromBytes(190, 30, 90)}},
      {Color::FromBytes(40, 185, 95), {Color::FromBytes(40, 185, 95), Color::FromBytes(230, 159, 0), Color::FromBytes(0, 150, 120)}},
      {Color::FromBytes(90, 210, 110), {Color::FromBytes(90, 210, 110), Color::FromBytes(86, 180, 233), Color::FromBytes(60, 200, 190)}},
      {Color::FromBytes(255, 170, 30), {Color::FromBytes(255, 170, 30), Color::FromBytes(230, 159, 0), Color::FromBytes(230, 60, 90)}},
      {Color::FromBytes(120, 130, 160), {Color::FromBytes(120, 130, 160), Color::FromBytes(90, 90, 100), Color::FromBytes(90, 90, 100)}},
  }};
  return swaps;
}

// Entry 0 only fills the slot: Chaser returns the tuned colour for Normal before indexing.
constexpr std::array<Color, ColourPalette::kKinds> kChaser{Color::clear(), Color::FromBytes(20, 40, 150), Color::FromBytes(110, 10, 40)};

// Exact float comparison that ignores alpha: a colour one byte off a table entry does not match
// and keeps its look.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::vector<std::pair<std::weak_ptr<Material>, Color>>& Followed() {
  static std::vector<std::pair<std::weak_ptr<Material>, Color>> followed;
  return followed;
}
}  // namespace

ColourPalette::Kind ColourPalette::Current() {
  // A missing setting or an unknown word both end as Normal.
  const std::string key = Settings::GetString(kSetting, Key(Kind::Normal));
  for (int i = 0; i < kKinds; ++i) {
    if (key == Key(static_cast<Kind>(i))) return static_cast<Kind>(i);
  }
  return Kind::Normal;
}

void ColourPalette::Choose(Kind kind) {
  Settings::Set(kSetting, Key(kind));
  Settings::Save();
  auto& followed = Followed();
  // Must come before the loop, which uses lock() without a null check.
  std::erase_if(followed, [](const auto& f) { return f.first.expired(); });
  for (auto& [material, normal] : followed) material.lock()->SetColor(Recolour(normal, kind));
}

// The remainder wraps BlueYellow to Normal: (2 + 1) % 3 = 0.
ColourPalette::Kind ColourPalette::Next(Kind kind) { return static_cast<Kind>((static_cast<int>(kind) + 1) % kKinds); }

const char* ColourPalette::Key(Kind kind) {
  switch (kind) {
    case Kind::RedGreen: return "redGreen";
    case Kind::BlueYellow: return "blueYellow";
    case Kind::Normal: break;
  }
  return "normal";
}

const char* ColourPalette::Label(Kind kind) {
  switch (kind) {
    case Kind::RedGreen: return "RED-GREEN";
    case Kind::BlueYellow: return "BLUE-YELLOW";
    case Kind::Normal: break;
  }
  return "NORMAL";
}

Color ColourPalette::Recolour(const Color& normal, Kind kind) {
  for (const Swap& swap : Swaps()) {
    if (Same(swap.normal, normal)) {
      Color c = swap.in[static_cast<size_t>(kind)];
      // Table colours supply only the hue; a half-transparent 230, 45, 45 becomes 213, 94, 0 in
      // RedGreen, still half transparent.
      c.a = normal.a;
      return c;
    }
  }
  return normal;
}

Color ColourPalette::Chaser(const Color& tuned, Kind kind) {
  if (kind == Kind::Normal) return tuned;
  Color c = kChaser[static_cast<size_t>(kind)];
  c.a = tuned.a;
  return c;
}

void ColourPalette::Follow(const std::shared_ptr<Material>& material, const Color& normal) {
  material->SetColor(Recolour(normal));
  // Only the colours a palette changes need following.
  if (std::none_of(Swaps().begin(), Swaps().end(), [&](const Swap& s) { return Same(s.normal, normal); })) return;
  auto& followed = Followed();
  // Pruning here too keeps dead materials from piling up when the palette is never changed.
  std::erase_if(followed, [](const auto& f) { return f.first.expired(); });
  followed.emplace_back(material, normal);
}
