/*
 * Passes four log levels, each with its engine function and prefix, to a single sink that discards
 * them.
 */
#include "framework/SemboLogger.h"

#include "platform/core/Log.h"

namespace Utils {

void SemboLogger::Log(GameObject* myObj, std::initializer_list<std::string> msg) { DoLog(&::Log::Info, "", myObj, msg); }

void SemboLogger::LogError(GameObject* myObj, std::initializer_list<std::string> msg) {
  DoLog(&::Log::Error, Color("<!>", "red"), myObj, msg);
}

void SemboLogger::LogWarning(GameObject* myObj, std::initializer_list<std::string> msg) {
  DoLog(&::Log::Warning, Color("\u26A0\uFE0F", "yellow"), myObj, msg);
}

void SemboLogger::LogSuccess(GameObject* myObj, std::initializer_list<std::string> msg) {
  DoLog(&::Log::Info, Color("\u263B", "green"), myObj, msg);
}

std::string SemboLogger::Color(const std::string& myStr, const std::string& color) { return "<color=" + color + ">" + myStr + "</color>"; }

// All four levels meet here. The message parts come as an initializer_list, whose strings last
// only for the call, so a body that defers its output must copy them.
void SemboLogger::DoLog(LogFunction, const std::string&, GameObject*, std::initializer_list<std::string>) {}

}  // namespace Utils
