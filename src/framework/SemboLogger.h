#pragma once
// The makers' console logger. Each level pairs an engine log function with a coloured prefix;
// all of them end in DoLog, which writes nothing: logging through this class is switched off.
#include <initializer_list>
#include <string>
#include <string_view>

class GameObject;

namespace Utils {

class SemboLogger {
 public:
  using LogFunction = void (*)(std::string_view);

  static void Log(GameObject* myObj, std::initializer_list<std::string> msg);
  static void LogError(GameObject* myObj, std::initializer_list<std::string> msg);
  static void LogWarning(GameObject* myObj, std::initializer_list<std::string> msg);
  static void LogSuccess(GameObject* myObj, std::initializer_list<std::string> msg);
  /// The console's rich-text markup: <color=COLOR>TEXT</color>.
  static std::string Color(const std::string& myStr, const std::string& color);

 private:
  static void DoLog(LogFunction logFunction, const std::string& prefix, GameObject* myObj, std::initializer_list<std::string> msg);
};

}  // namespace Utils
