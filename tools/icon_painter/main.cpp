// Writes the game's icon as PNG files for the desktop: icon_painter OUTDIR SIZE... writes
// OUTDIR/SIZExSIZE/apps/runaway.png for each size, as the icon theme lays them out.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "content/AppIcon.h"
#include "platform/app/CommandLine.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: icon_painter OUTDIR SIZE...\n";
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    long long size = 0;
    if (!CommandLine::ParseInt(argv[i], 8, 1024, size)) {
      std::cerr << "icon_painter: bad size '" << argv[i] << "': expected a whole number of pixels from 8 to 1024\n";
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "runaway.png").string();
    const int side = static_cast<int>(size);
    if (ec || !stbi_write_png(file.c_str(), side, side, 4, AppIcon::Paint(side).data(), side * 4)) {
      std::cerr << "icon_painter: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
