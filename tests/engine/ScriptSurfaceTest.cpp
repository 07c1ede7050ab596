// What scripts reach through the class registry: value types with their
// operators and constructors, wait objects, Engine.Object and its template copies.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/routine/WaitForSeconds.h"
#include "reflect/Json.h"
#include "reflect/Registry.h"

namespace EngineTest {
namespace {

using Reflect::Variant;

// Calls a registered static method as a script would: the first overload that has the right number
// of parameters and accepts each argument is invoked with no instance. A missing type, method or
// overload throws a runtime_error that names it.
Variant callStatic(const char* type, const char* name, std::vector<Variant> args) {
  const Reflect::TypeInfo* info = Reflect::Registry::Find(type);
  if (info == nullptr) throw std::runtime_error(std::string("no type ") + type);
  const auto* method = info->FindMethod(name);
  if (method == nullptr) throw std::runtime_error(std::string("no ") + name);
  for (const auto& overload : method->overloads) {
    bool fits = overload.params.size() == args.size();
    // Testing fits first keeps params[i] from being read past its end when there are more
    // arguments than parameters.
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = overload.params[i]->Accepts(args[i]);
    if (fits) return overload.invoke(nullptr, args);
  }
  throw std::runtime_error(std::string("no overload of ") + name);
}

// Chooses by the number of arguments alone, without asking whether the types fit. The type must be
// registered before the call.
Variant construct(const char* type, std::vector<Variant> args) {
  for (const auto& c : Reflect::Registry::Find(type)->Constructors())
    if (c.params.size() == args.size()) return c.invoke(nullptr, args);
  throw std::runtime_error("no constructor");
}

TEST(EngineScriptSurface, ValueTypesHaveConstructorsFieldsAndOperators) {
  Engine::RegisterTypes();
  Variant a = construct("Engine.Vector3", {1, 2, 3});
  // With two numbers z becomes 0, so the sum is (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
  Variant b = construct("Engine.Vector3", {1, 0});
  Variant sum = callStatic("Engine.Vector3", "__add", {a, b});
  EXPECT_EQ(Reflect::Convert<Engine::Vector3>::From(sum), Engine::Vector3(2, 2, 3));
  // The number may stand on the left of the vector.
  EXPECT_EQ(Reflect::Convert<Engine::Vector3>::From(callStatic("Engine.Vector3", "__mul", {2, a})),
            Engine::Vector3(2, 4, 6));
  EXPECT_EQ(callStatic("Engine.Vector3", "__tostring", {a}).AsString(), "(1.00, 2.00, 3.00)");
  // Equality allows a small difference: 3.000001 counts as 3.
  EXPECT_TRUE(callStatic("Engine.Vector3", "__eq", {a, construct("Engine.Vector3", {1, 2, 3.000001})}).AsBool());
  const auto* y = Reflect::Registry::Find("Engine.Vector3")->FindField("y");
  Engine::Vector3 v(4, 5, 6);
  EXPECT_EQ(y->get(&v).AsFloat(), 5.0);
  // Computed properties are read like fields; here the value is the square root of 16 + 25 + 36,
  // about 8.77.
  EXPECT_FLOAT_EQ(Reflect::Registry::Find("Engine.Vector3")->FindField("magnitude")->get(&v).AsFloat(),
                  Engine::Vector3Math::Magnitude(v));

  // Scripts give quaternions as (x, y, z, w).
  Variant q = construct("Engine.Quaternion", {0, 0.70710678, 0, 0.70710678});
  Variant forward = callStatic("Engine.Vector3", "__mul", {Variant(1.0), construct("Engine.Vector3", {0, 0, 1})});
  Variant turned = callStatic("Engine.Quaternion", "__mul", {q, forward});
  Engine::Vector3 r = Reflect::Convert<Engine::Vector3>::From(turned);
  EXPECT_NEAR(r.x, 1, 1e-5);
  EXPECT_NEAR(r.z, 0, 1e-5);
  Variant euler = callStatic("Engine.Quaternion", "Euler", {0, 90, 0});
  EXPECT_TRUE(callStatic("Engine.Quaternion", "__eq", {euler, q}).AsBool());
  Variant white = construct("Engine.Color", {1, 1, 1});
  // Alpha is 1 when only three numbers are given.
  EXPECT_FLOAT_EQ(Reflect::Convert<Engine::Color>::From(white).a, 1.0f);
}

TEST(EngineScriptSurface, WaitObjectsAreConstructibleAndIsNullSeesDestroyedObjects) {
  Engine::RegisterTypes();
  Variant wait = construct("Engine.WaitForSeconds", {0.5});
  auto* made = dynamic_cast<Engine::WaitForSeconds*>(wait.AsObject());
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(made->seconds(), 0.5);

  auto* g = new Engine::GameObject("g");
  Variant held = Variant::FromObject(g);
  EXPECT_FALSE(callStatic("Engine.Object", "IsNull", {held}).AsBool());
  Engine::Object::DestroyImmediate(g);
  // The variant still holds the destroyed object, yet IsNull reports true, as it does for an empty
  // variant.
  EXPECT_TRUE(callStatic("Engine.Object", "IsNull", {held}).AsBool());
  EXPECT_TRUE(callStatic("Engine.Object", "IsNull", {Variant()}).AsBool());

  Variant made2 = construct("Engine.GameObject", {"from script"});
  auto* object = dynamic_cast<Engine::GameObject*>(made2.AsObject());
  ASSERT_NE(object, nullptr);
  // An object constructed through the registry joins the scene like one made with new, so Find
  // sees it.
  EXPECT_EQ(Engine::GameObject::Find("from script"), object);
}

TEST(EngineScriptSurface, ValuesWriteToJsonAsTheirSettableFields) {
  // A vector's read-only properties ("normalized" is another vector) are not written.
  EXPECT_EQ(Reflect::Json::Write(Reflect::Convert<Engine::Vector3>::To({1, 2, 3})), R"({"x":1.0,"y":2.0,"z":3.0})");
}

TEST(EngineScriptSurface, ObjectInstantiatesTemplates) {
  auto model = Engine::ObjectTemplate::Parse(R"({"name": "crate", "children": [{"name": "lid"}]})", "crate.prefab");
  // The empty second argument means no parent.
  Variant copy = callStatic("Engine.Object", "Instantiate", {Variant::FromObject(model.get()), Variant()});
  auto* made = dynamic_cast<Engine::GameObject*>(copy.AsObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "crate(Clone)");
  EXPECT_EQ(made->transform()->childCount(), 1);
  // invalid_argument comes from Instantiate itself; had no overload accepted the empty variants,
  // callStatic would have thrown a runtime_error.
  EXPECT_THROW(callStatic("Engine.Object", "Instantiate", {Variant(), Variant()}), std::invalid_argument);
}

}  // namespace
}  // namespace EngineTest
