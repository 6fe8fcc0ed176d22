#include "platform/app/BrowserPage.h"

#include <emscripten.h>

#include <string>

#include "platform/app/RunReport.h"

void BrowserPage::Ended(int code) {
  const std::string report = RunReport::Text();
  EM_ASM({ Module.runawayEnded($0, UTF8ToString($1)); }, code, report.c_str());
}
