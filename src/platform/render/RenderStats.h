#pragma once
// What the last rendered frame cost: counted by the render system, zero with no GL device.
class RenderStats {
 public:
  static int drawCalls;
  static int triangles;
  /// Draw calls that drew more than one instance.
  static int instancedDrawCalls;
  /// Objects drawn, instances counted one by one.
  static int objectsDrawn;

  static void Reset();
};
