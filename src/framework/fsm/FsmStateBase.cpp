/*
 * Derives a state's dotted name from its run-time type by demangling the compiler's name and
 * replacing each "::".
 */
#include "framework/fsm/FsmStateBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "reflect/ClassBuilder.h"

namespace Framework {

std::string FsmStateBase::NameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free. On failure status is not 0 and the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string_view cpp = status == 0 ? demangled.get() : type.name();
  std::string name;
  name.reserve(cpp.size());
  for (std::size_t i = 0; i < cpp.size(); ++i) {
    // For "A::B" the match at i = 1 writes "." and the extra step skips the second colon, giving
    // "A.B".
    if (cpp.compare(i, 2, "::") == 0) {
      name += '.';
      ++i;
    } else {
      name += cpp[i];
    }
  }
  return name;
}

void FsmStateBase::Bind(Reflect::ClassBuilder<FsmStateBase>& b) { b.Property("StateName", &FsmStateBase::StateName); }

}  // namespace Framework
