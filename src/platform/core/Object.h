#pragma once
// The base of everything that lives in a scene. Destroy takes effect at the end of the frame;
// a Ref<T> held across frames then tests false.
#include <memory>
#include <string>
#include <vector>

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  /// True from Destroy until the object is gone at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  /// Shared flag that falls when the object is gone; what Ref<T> watches.
  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

  /// Destroys a game object (with its children and components) or a single component at
  /// the end of this frame, or after `delay` seconds of game time.
  static void Destroy(Object* obj, float delay = 0.0f);
  /// Keeps a game object's root (or a component's root object) across scene loads.
  static void DontDestroyOnLoad(Object* obj);

 protected:
  /// The engine's tear-down path (end of frame, scene unload).
  friend class Engine;
  void MarkDestroying() { destroying_ = true; }
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
  int instanceId_;
  bool destroying_ = false;
};
