/*
 * Lights enter one list when constructed and leave it when destroyed; main() scans it in that
 * order, so the oldest enabled light wins.
 */
#include "engine/camera/Light.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<Light*>& lights() {
  // Never freed, so a Light destroyed during program exit can still remove itself.
  static auto* list = new std::vector<Light*>();
  return *list;
}

}  // namespace

Light::Light() { lights().push_back(this); }

Light::~Light() { std::erase(lights(), this); }

Light* Light::main() {
  for (Light* light : lights())
    if (light->isActiveAndEnabled()) return light;
  return nullptr;
}

void Light::Bind(Reflect::ClassBuilder<Light>& b) {
  b.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace Engine
