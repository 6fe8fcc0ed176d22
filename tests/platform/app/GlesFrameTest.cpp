// The same frame of the game through OpenGL ES 3.0 and through desktop OpenGL 3.3: one set of
// shaders and GL calls draws the same picture on both.
#include <SDL.h>
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Why this machine cannot make an OpenGL ES 3.0 context, or empty when it can. SDL is asked
// directly, so that a fault of the game's own context code fails the test instead of skipping
// it. The context stays until the process ends: unloading the driver would hand its
// allocations to the leak checker.
std::string GlesUnavailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no SDL video: ") + SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return std::string("no window: ") + SDL_GetError();
  if (!SDL_GL_CreateContext(window)) return std::string("no context: ") + SDL_GetError();
  return {};
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Image Load(const fs::path& png) {
  Image image;
  int channels = 0;
  if (uint8_t* pixels = stbi_load(png.c_str(), &image.width, &image.height, &channels, 3)) {
    image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    stbi_image_free(pixels);
  }
  return image;
}

// Mean and standard deviation of the pixels' channel values, all channels together.
void Spread(const Image& image, double& mean, double& deviation) {
  double sum = 0.0, squares = 0.0;
  for (uint8_t v : image.rgb) {
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  const auto n = static_cast<double>(image.rgb.size());
  mean = sum / n;
  deviation = std::sqrt(std::max(0.0, squares / n - mean * mean));
}
}  // namespace

// The bot's run of a layout some seconds in: the course, the runner and the chasers (baked
// animation), shadows, fog, particles and the HUD.
TEST(GlesFrame, MatchesTheDesktopGlFrameOfTheSameRun) {
  if (std::string why = GlesUnavailable(); !why.empty()) {
    GTEST_SKIP() << "this machine cannot make an OpenGL ES 3.0 context (" << why << ")";
  }
  const TempFolder dir("gles");
  struct Case {
    std::string flag;
    bool es;  ///< whether the run says it renders with OpenGL ES
  };
  const Case cases[] = {{"", false}, {"--gles", true}};
  Image frames[2];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const fs::path png = dir / ("frame" + std::to_string(i) + ".png");
    GameRun r = RunGame(cases[i].flag + " --autoplay --layout 3 --seed 1 --frames 150 --window 270x480 --data-dir " +
                        (dir / "data").string() + " --screenshot " + png.string());
    ASSERT_EQ(r.exitCode, 0) << cases[i].flag << ": " << r.output;
    EXPECT_EQ(r.output.find("Rendering with OpenGL ES") != std::string::npos, cases[i].es) << cases[i].flag << ": " << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << cases[i].flag << ": " << r.output;
    frames[i] = Load(png);
    ASSERT_FALSE(frames[i].rgb.empty()) << png;
  }
  const Image& gl = frames[0];
  const Image& es = frames[1];
  ASSERT_EQ(es.width, gl.width);
  ASSERT_EQ(es.height, gl.height);

  // A picture, not a blank or a single colour.
  double mean = 0.0, deviation = 0.0;
  Spread(gl, mean, deviation);
  EXPECT_GT(mean, 20.0);
  EXPECT_GT(deviation, 20.0);

  // Rounding may differ in the last bits; a shift of the whole picture, or a part of it drawn
  // differently (text edges at lower precision, say), may not.
  double difference = 0.0;
  size_t far = 0;
  for (size_t i = 0; i < gl.rgb.size(); ++i) {
    const int d = std::abs(static_cast<int>(gl.rgb[i]) - static_cast<int>(es.rgb[i]));
    difference += d;
    if (d > 8) ++far;
  }
  const auto values = static_cast<double>(gl.rgb.size());
  EXPECT_LT(difference / values, 0.5) << "mean difference per channel of the GLES frame from the GL frame (of 255)";
  EXPECT_LT(static_cast<double>(far) / values, 0.0005) << far << " channel values differ by more than 8 (of 255)";
}
