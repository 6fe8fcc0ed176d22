#pragma once
// Scene builders by build index, shared by every engine of the process.
#include <map>
#include <string>

#include "platform/core/Scene.h"

class SceneRegistry {
 public:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  static std::map<int, Entry>& Entries();
};
