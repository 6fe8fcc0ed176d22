#pragma once
// The files of shaders/, compiled into the binary.
#include <cstddef>
#include <vector>

struct EmbeddedShaderFile {
  const char* name;  ///< file name, e.g. "lit.vert"
  const char* text;
  size_t size;
};

const std::vector<EmbeddedShaderFile>& EmbeddedShaderFiles();
