#pragma once
// The scripts' API as the class registry describes it: a Markdown reference
// (docs/lua-api.md) and an annotation file for the Lua language server.
#include <string>

namespace Lua {

class ApiDocs {
 public:
  static std::string Markdown();
  static std::string Annotations();
};

}  // namespace Lua
