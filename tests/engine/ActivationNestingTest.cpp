#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "reflect/Registry.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> journal;

// Notes its enables and disables; the first enable may activate another object.
class Switch : public Engine::MonoBehaviour {
  REFLECT_CLASS(Switch, Engine::MonoBehaviour)
 public:
  static void Bind(Reflect::ClassBuilder<Switch>&) {}
  Engine::GameObject* wakes = nullptr;

 protected:
  void OnEnable() override {
    journal.push_back(gameObject()->name() + ".OnEnable");
    if (Engine::GameObject* other = std::exchange(wakes, nullptr)) other->SetActive(true);
  }
  void OnDisable() override { journal.push_back(gameObject()->name() + ".OnDisable"); }
};

// Activation lists are reused from call to call; an OnEnable that activates
// another tree in the middle of a propagation must leave the outer one whole.
TEST(EngineActivation, AnOnEnableThatActivatesAnotherTreeLeavesTheOuterPropagationWhole) {
  Reflect::Registry::Register<Switch>("EngineTest", "Switch");
  auto make = [](const char* name, Engine::GameObject* parent) {
    auto* g = new Engine::GameObject(name);
    if (parent) g->transform()->SetParent(parent->transform());
    g->AddComponent<Switch>();
    return g;
  };
  Engine::GameObject* outer = make("outer", nullptr);
  make("outer.child", outer);
  Engine::GameObject* other = make("other", nullptr);
  make("other.child", other);
  outer->SetActive(false);
  other->SetActive(false);
  journal.clear();
  outer->GetComponent<Switch>()->wakes = other;
  outer->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("outer.OnEnable", "other.OnEnable", "other.child.OnEnable", "outer.child.OnEnable"));
  journal.clear();
  outer->SetActive(false);
  other->SetActive(false);
  EXPECT_THAT(journal,
              ElementsAre("outer.OnDisable", "outer.child.OnDisable", "other.OnDisable", "other.child.OnDisable"));
}

}  // namespace
