/*
 * Gives a C++ type's readable name with dots for scopes, so A::B becomes "A.B".
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace TavoSDK {

std::string TypeName::Of(const std::type_info& type) {
  int status = 0;
  // The demangler allocates this buffer with malloc, so free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i, 2) == "::") {
      out += '.';
      // Skips the second colon.
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace TavoSDK
