#pragma once
// An authored byte blob: the raw pixels of one clip's bone-matrix texture. Texture caches are
// keyed by the asset itself, so every player given the same asset shares one texture.
#include <cstdint>
#include <string>
#include <vector>

struct RawDataAsset {
  /// The file it came from, for log lines.
  std::string name;
  std::vector<uint8_t> bytes;
};
