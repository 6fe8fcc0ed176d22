/*
 * Turns behaviour callbacks into strings such as "a.Start", kept in one list in the order they
 * happen, so tests can compare whole sequences across several probes. Each override of Probe goes
 * through Rec, which puts the probe's id in front. The probe only borrows its CallLog, which must
 * therefore outlive it, including the callbacks of its destruction.
 */
#pragma once
// A behaviour that records every callback it receives, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& who, const std::string& what) { calls.push_back(who + "." + what); }
  // Matches the whole entry, id included, so probes that share a log are counted apart.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& c : calls) n += c == entry ? 1 : 0;
    return n;
  }
  void Clear() { calls.clear(); }
};

class Probe : public Behaviour {
 public:
  CallLog* log = nullptr;
  std::string id = "p";

  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Rec("Quit"); }

 private:
  void Rec(const char* what) {
    // A probe that has no log yet stays silent, so callbacks before the assignment are lost.
    if (log) log->Add(id, what);
  }
};

/// Adds a probe inside a prefab scope so its log is set before Awake.
inline Probe* AddProbe(GameObject* go, CallLog& log, const std::string& id) {
  PrefabScope scope;
  auto* p = go->AddComponent<Probe>();
  p->log = &log;
  p->id = id;
  return p;
}

// About 0.0167 s, shorter than the 0.02 s fixed step, so a single frame may run no FixedUpdate.
constexpr float kFrame = 1.0f / 60.0f;
