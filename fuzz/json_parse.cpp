// Reflect::Json, which reads settings, scenes, templates, version lists and
// every JSON reply: any text parses or fails with JsonError, and a parsed
// tree writes to text that parses back to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reflect/Json.h"
#include "reflect/JsonError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reflect::Variant tree;
  try {
    tree = Reflect::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Reflect::JsonError&) {
    return 0;
  }
  std::string text = Reflect::Json::Write(tree);
  if (!(Reflect::Json::Parse(text) == tree)) std::abort();
  if (!(Reflect::Json::Parse(Reflect::Json::Write(tree, true)) == tree)) std::abort();
  return 0;
}
