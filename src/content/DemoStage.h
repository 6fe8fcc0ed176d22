#pragma once
// A small lit stage built from engine parts only: a stretch of course with platform tiles and a
// gap, buildings on both sides, a runner, a few chasers, a bar trap, a looping dust burst and a
// guide line under a camera behind and above the runner. Shows the renderer's look (flat
// colours, soft shadows, light fog) before the real scenes exist.
class GameObject;

class DemoStage {
 public:
  /// Builds the stage into the scene being built (or the active scene); returns its root.
  static GameObject* Build();
};
