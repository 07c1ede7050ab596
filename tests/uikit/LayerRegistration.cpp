// The layers this suite links, registered once and in layer order before any
// test runs, as the client's start-up registers them.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "reflect/ReflectTypes.h"
#include "uikit/UIKitTypes.h"

namespace {

class LayerRegistration : public testing::Environment {
 public:
  void SetUp() override {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    UIKit::RegisterTypes();
  }
};

[[maybe_unused]] testing::Environment* const registration = testing::AddGlobalTestEnvironment(new LayerRegistration());

}  // namespace
