#pragma once
// What the game tells the page it runs in (web/runaway-pre.js), in the browser build only.

namespace BrowserPage {
/// The run is over: the page gets the exit code and the run report (the fields --report
/// writes) as Module.runawayReport, and an event "runaway-ended" on the window.
void Ended(int code);
/// A frame was drawn: the page counts them (Module.runawayFrames, Module.runawaySteps), so
/// that a test waits for the game rather than for the clock.
void FrameDrawn(int frames, int steps);
}  // namespace BrowserPage
