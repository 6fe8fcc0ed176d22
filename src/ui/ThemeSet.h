#pragma once
// The prize icons of one wardrobe page, indexed by item.
#include <string>
#include <vector>

struct Sprite;

struct ThemeSet {
  std::string name;
  std::vector<const Sprite*> icons;
};
