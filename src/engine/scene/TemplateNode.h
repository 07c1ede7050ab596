#pragma once
// One object of a template or scene file, read and checked: everything needed
// to build it again any number of times.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "reflect/TypeInfo.h"
#include "reflect/Variant.h"

namespace Engine {

struct TemplateNode {
  struct Component {
    const Reflect::TypeInfo* type = nullptr;
    bool enabled = true;
    Reflect::Variant fields;  // a map, value-typed entries already converted
    std::string path;         // "objects[0].components[1].fields", for messages
  };

  std::string name = "GameObject";
  int layer = 0;
  std::string tag = "Untagged";
  bool active = true;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler degrees
  Vector3 scale{1, 1, 1};
  std::vector<Component> components;
  std::vector<TemplateNode> children;
};

}  // namespace Engine
