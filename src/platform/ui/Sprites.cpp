/*
 * Keeps one catalog of named sprites for the whole process, built on the first call of any method
 * here: white first, then the painted pictures. Each picture is packed into the shared atlas, and
 * its sprite records the page and texture coordinates. Pictures made later join the same catalog
 * through Sprites::Add.
 */
#include "platform/ui/Sprites.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSpriteArt.h"

namespace {
struct Catalog {
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::map<std::string, const Sprite*> byName;
  const Sprite* white = nullptr;

  const Sprite* Add(std::string name, int w, int h, const uint8_t* rgba, glm::vec4 border) {
    SpriteAtlas::Region region = SpriteAtlas::Shared().Add(w, h, rgba);
    // Held by pointer, so the addresses handed out stay valid while the vector grows.
    auto s = std::make_unique<Sprite>();
    s->name = std::move(name);
    s->page = region.page;
    s->uv = region.uv();
    s->size = Vector2(static_cast<float>(w), static_cast<float>(h));
    s->border = border;
    const Sprite* raw = s.get();
    byName[raw->name] = raw;
    sprites.push_back(std::move(s));
    return raw;
  }
};

Catalog& Get() {
  static Catalog* catalog = [] {
    auto* c = new Catalog;
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    // Calls the catalog's own Add: Sprites::Add would come back into this initialiser before it
    // has finished.
    c->white = c->Add("white", 8, 8, white.data(), glm::vec4(0.0f));
    for (const UiSpriteArt::Picture& p : UiSpriteArt::PaintAll()) c->Add(p.name, p.width, p.height, p.rgba.data(), p.border);
    return c;
  }();
  return *catalog;
}
}  // namespace

const Sprite* Sprites::Get(const std::string& name) {
  Catalog& c = ::Get();
  auto it = c.byName.find(name);
  if (it != c.byName.end()) return it->second;
  Log::Error("Sprites: no sprite named '" + name + "'");
  return nullptr;
}

bool Sprites::Has(const std::string& name) { return ::Get().byName.count(name) > 0; }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (const auto& s : ::Get().sprites) out.push_back(s->name);
  return out;
}

const Sprite* Sprites::White() { return ::Get().white; }

const Sprite* Sprites::Add(const std::string& name, int width, int height, const uint8_t* rgba, glm::vec4 border) {
  Catalog& c = ::Get();
  auto it = c.byName.find(name);
  // The name is checked before packing, so a repeated call takes no atlas space and ignores its
  // pixels.
  if (it != c.byName.end()) return it->second;
  return c.Add(name, width, height, rgba, border);
}
