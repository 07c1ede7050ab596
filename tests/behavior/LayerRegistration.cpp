// The layers this suite links, registered once and in layer order before any
// test runs, as the client's start-up registers them.
#include <gtest/gtest.h>

#include "behavior/BehaviorTypes.h"
#include "engine/EngineTypes.h"
#include "reflect/ReflectTypes.h"

namespace {

class LayerRegistration : public testing::Environment {
 public:
  void SetUp() override {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    Behavior::RegisterTypes();
  }
};

[[maybe_unused]] testing::Environment* const registration = testing::AddGlobalTestEnvironment(new LayerRegistration());

}  // namespace
