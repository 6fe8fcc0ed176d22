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
  /// CPU time of the render phase on its thread, the scene and the overlay drawn over it; time
  /// spent waiting for the GPU does not count [Units: ms].
  static double cpuMs;

  static void Reset();
};
