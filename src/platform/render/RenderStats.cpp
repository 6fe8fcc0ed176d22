/*
 * Static counters behind the frame statistics; Reset zeroes them so that a frame's counts start
 * afresh.
 */
#include "platform/render/RenderStats.h"

int RenderStats::drawCalls = 0;
int RenderStats::triangles = 0;
int RenderStats::instancedDrawCalls = 0;
int RenderStats::objectsDrawn = 0;
double RenderStats::cpuMs = 0.0;

void RenderStats::Reset() {
  drawCalls = 0;
  triangles = 0;
  instancedDrawCalls = 0;
  objectsDrawn = 0;
  cpuMs = 0.0;
}
