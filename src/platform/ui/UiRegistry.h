#pragma once
// The engine's list of enabled canvases and event systems, kept per engine so a test's objects
// never leak into the next test.
#include <vector>

#include "platform/core/EngineSystem.h"

class Canvas;
class EventSystem;

class UiRegistry final : public EngineSystem {
 public:
  /// The registry of the current engine; nullptr when no engine runs or no UI was ever made.
  static UiRegistry* Find();
  static UiRegistry& Get();

  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(EventSystem* e);
  void Remove(EventSystem* e);

  /// Enabled canvases by ascending sort order; equal orders keep the order they were enabled in.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

 private:
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
};
