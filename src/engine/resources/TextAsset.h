#pragma once
// A text or binary file of the built-in resources (.txt, .bytes, .json).
#include <string>

#include "engine/core/Object.h"
#include "reflect/Bytes.h"

namespace Engine {

class TextAsset : public Object {
  REFLECT_CLASS(TextAsset, Object)
 public:
  TextAsset() = default;
  TextAsset(std::string name, Reflect::Bytes bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

  const Reflect::Bytes& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

  static void Bind(Reflect::ClassBuilder<TextAsset>& b);

 private:
  Reflect::Bytes bytes_;
};

}  // namespace Engine
