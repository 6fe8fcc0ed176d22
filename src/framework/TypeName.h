#pragma once
// Type names as the game's messages print them: namespace, a dot, class name.
#include <string>
#include <typeinfo>

namespace TavoSDK {

class TypeName {
 public:
  /// The readable name of `type`, with "::" written as ".".
  static std::string Of(const std::type_info& type);
};

}  // namespace TavoSDK
