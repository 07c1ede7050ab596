// A shader variant collection's JSON as Resources loads it. A collection that
// parses lists each shader once, each with at least one keyword set, and
// every set sorted and without repeats.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/ClientLayers.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/scene/AssetFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  std::unique_ptr<Engine::ShaderVariantCollection> collection;
  try {
    collection = Engine::ShaderVariantCollection::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                        "fuzz.shadervariants");
  } catch (const Engine::AssetFormatError&) {
    return 0;
  }
  if (!collection || collection->shaderCount() > collection->variantCount()) std::abort();
  std::set<std::pair<std::string, std::vector<std::string>>> seen;
  for (const auto& v : collection->variants()) {
    if (v.shader.empty() || !std::is_sorted(v.keywords.begin(), v.keywords.end())) std::abort();
    if (std::adjacent_find(v.keywords.begin(), v.keywords.end()) != v.keywords.end()) std::abort();
    if (!seen.insert({v.shader, v.keywords}).second) std::abort();
  }
  // Nothing is compiled without a device, whatever the collection holds.
  collection->WarmUp();
  if (collection->isWarmedUp()) std::abort();
  return 0;
}
