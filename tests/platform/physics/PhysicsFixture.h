/*
 * Gives the physics tests a running engine, one-line object builders and a listener whose log they
 * can compare. Box and Sphere create an object with a collider and no body, so it counts as static
 * until Kinematic or a test adds a Rigidbody. Tests place objects, advance time through Steps,
 * then read the log or query the world. Nothing clears a ContactLog, so expectations compare its
 * whole history in order of arrival.
 */
#pragma once
// Small scene builders and a contact recorder for the physics tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

/// Records the contacts its object hears, as "Enter:<other>", "Exit:<other>", "Hit:<other>".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> events;
  // Filled only by OnCollisionEnter, so hits[0] belongs to the first "Hit:" event, not to
  // events[0] once trigger events are mixed in.
  std::vector<Collision> hits;

  void OnTriggerEnter(Collider& other) override { events.push_back("Enter:" + other.name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("Exit:" + other.name()); }
  void OnCollisionEnter(Collision& c) override {
    events.push_back("Hit:" + c.collider->name());
    hits.push_back(c);
  }
  // Matches the whole string: "Enter:Mover" does not count "Enter:Mover2".
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }
  GameObject* Sphere(const std::string& name, const Vector3& at, float radius, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return go;
  }
  static Rigidbody* Kinematic(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    return rb;
  }
  /// Runs whole physics steps (frames of exactly one fixed step).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
  }

  Engine engine;
};
