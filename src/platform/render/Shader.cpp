/*
 * Finds shader sources among the embedded files, shares them as Shader objects and hands out
 * process-wide integer ids for property names. Find builds a shader on its first request; the
 * constructor then scans the vertex source and registers each instanced property through
 * PropertyToID. The id registry is shared by all shaders and guarded by its mutex.
 */
#include "platform/render/Shader.h"

#include <atomic>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/EmbeddedShaders.h"

namespace {
// The two containers mirror each other: names[id] is the string that ids maps to id, so both must
// grow together under the mutex.
struct PropertyRegistry {
  std::mutex mutex;
  std::map<std::string, int> ids;
  std::vector<std::string> names;
};
PropertyRegistry& Registry() {
  static PropertyRegistry r;
  return r;
}

const EmbeddedShaderFile* FindFile(const std::string& name) {
  for (const auto& f : EmbeddedShaderFiles()) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

std::atomic<uint64_t> g_nextSerial{1};

// Zero marks a type that cannot be instanced; the constructor rejects it.
int FloatsOf(const std::string& type) {
  if (type == "float") return 1;
  if (type == "vec4") return 4;
  if (type == "mat4") return 16;
  return 0;
}
}  // namespace

int Shader::PropertyToID(const std::string& name) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  // The next id is the current count: with two names registered, a third gets 2. Entries are not
  // removed, so an id keeps its meaning.
  int id = static_cast<int>(r.names.size());
  r.ids.emplace(name, id);
  r.names.push_back(name);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string empty;
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  if (id < 0 || id >= static_cast<int>(r.names.size())) return empty;
  return r.names[static_cast<size_t>(id)];
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Shader>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  const EmbeddedShaderFile* vert = FindFile(name + ".vert");
  const EmbeddedShaderFile* frag = FindFile(name + ".frag");
  // Both stages are required. A failure is not stored, so asking again searches and logs again.
  if (!vert || !frag) {
    Log::Error("Shader not found: " + name);
    return nullptr;
  }
  auto shader = std::make_shared<Shader>(name, std::string(vert->text, vert->size), std::string(frag->text, frag->size));
  loaded.emplace(name, shader);
  return shader;
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)),
      serial_(g_nextSerial++) {
  std::istringstream lines(vertexSource_);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string pragma, kind, type, prop;
    words >> pragma >> kind >> type >> prop;
    if (pragma != "#pragma") continue;
    if (kind != "instanced") continue;
    int floats = FloatsOf(type);
    if (floats == 0 || prop.empty()) {
      Log::Error("Shader " + name_ + ": instanced property needs float, vec4 or mat4: " + line);
      continue;
    }
    instanced_.push_back({PropertyToID(prop), floats});
  }
}
