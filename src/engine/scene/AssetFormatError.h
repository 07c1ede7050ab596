#pragma once
// A scene or object-template file that cannot be read; the message names the
// file and the entry: "Start.unity: objects[0].components[1].fields.m_Procedures: ...".
#include <stdexcept>
#include <string>

namespace Engine {

class AssetFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
