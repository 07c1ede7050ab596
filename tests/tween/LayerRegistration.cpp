// The layers this suite links, registered once and in layer order before any
// test runs, as the client's start-up registers them.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"
#include "tween/TweenTypes.h"

namespace {

class LayerRegistration : public testing::Environment {
 public:
  void SetUp() override {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    Lua::RegisterTypes();
    Tween::RegisterTypes();
  }
};

[[maybe_unused]] testing::Environment* const registration = testing::AddGlobalTestEnvironment(new LayerRegistration());

}  // namespace
