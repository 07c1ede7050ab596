/*
 * Exposes a text asset's contents to reflection, raw and as a string.
 */
#include "engine/resources/TextAsset.h"

namespace Engine {

void TextAsset::Bind(Reflect::ClassBuilder<TextAsset>& b) {
  b.Property("bytes", &TextAsset::bytes).Property("text", &TextAsset::text);
}

}  // namespace Engine
