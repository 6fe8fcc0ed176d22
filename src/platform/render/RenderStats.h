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
  /// CPU time of the render phase, the scene and the overlay drawn over it [Units: ms].
  static double cpuMs;

  static void Reset();
};
