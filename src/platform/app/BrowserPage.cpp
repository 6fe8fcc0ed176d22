/*
 * Passes the frame and step counts, and at the end the exit code and run report, to the page
 * through inline JavaScript.
 */
#include "platform/app/BrowserPage.h"

#include <emscripten.h>

#include <string>

#include "platform/app/RunReport.h"

void BrowserPage::FrameDrawn(int frames, int steps) {
  EM_ASM(
      {
        Module.runawayFrames = $0;
        Module.runawaySteps = $1;
      },
      frames, steps);
}

void BrowserPage::Ended(int code) {
  const std::string report = RunReport::Text();
  EM_ASM({ Module.runawayEnded($0, UTF8ToString($1)); }, code, report.c_str());
}
