#pragma once
// What the game tells the page it runs in (web/runaway-pre.js), in the browser build only.

namespace BrowserPage {
/// The run is over: the page gets the exit code and the run report (the fields --report
/// writes) as Module.runawayReport, and an event "runaway-ended" on the window.
void Ended(int code);
}  // namespace BrowserPage
