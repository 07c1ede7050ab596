// What scripts reach of the graphics classes through the class registry.
#include <gtest/gtest.h>

#include "reflect/Handle.h"
#include "engine/player/Player.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/resources/Resources.h"
#include "reflect/Registry.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"

namespace {

using Reflect::Variant;

// Calls a registered method as a script would, by class and method name. The first overload with
// the right number of parameters, each accepting its argument, is invoked; self is null for static
// methods. The class must be registered, since the result of Find is used directly, while an
// unknown method or unfitting arguments throw.
Variant call(const char* type, const char* name, Reflect::Object* self, std::vector<Variant> args) {
  const auto* method = Reflect::Registry::Find(type)->FindMethod(name);
  if (method == nullptr) throw std::runtime_error(std::string("no ") + name);
  for (const auto& overload : method->overloads) {
    bool fits = overload.params.size() == args.size();
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = overload.params[i]->Accepts(args[i]);
    if (fits) return overload.invoke(self, args);
  }
  throw std::runtime_error(std::string("no overload of ") + name);
}

TEST(GraphicsScriptSurface, ShadersMaterialsAndTemporariesAreReachedByName) {
  // Shader::Find below looks for its shaders under this root, so it has to be set first.
  Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
  auto* shader = Reflect::Convert<Engine::Shader*>::From(call("Engine.Shader", "Find", nullptr, {"UI/Default"}));
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->renderQueue(), 3000);

  Engine::Material material(shader);
  // The property is set by its name here and read back through color(), and _Cutoff through its
  // numeric id, so the different ways must lead to the same value.
  call("Engine.Material", "SetColor", &material, {"_Color", Reflect::Convert<Engine::Color>::To(Engine::Color::red())});
  EXPECT_EQ(material.color(), Engine::Color::red());
  call("Engine.Material", "SetFloat", &material, {"_Cutoff", 0.25});
  EXPECT_FLOAT_EQ(material.GetFloat(Engine::Shader::PropertyToID("_Cutoff")), 0.25f);

  const auto& constructors = Reflect::Registry::Find("Engine.Material")->Constructors();
  ASSERT_EQ(constructors.size(), 1u);
  std::vector<Variant> shaderArg{Reflect::Convert<Engine::Shader*>::To(shader)};
  // There is no object yet, so self is null; the new material comes back inside the Variant.
  Variant made = constructors[0].invoke(nullptr, shaderArg);
  auto* scripted = Reflect::Convert<Engine::Material*>::From(made);
  ASSERT_NE(scripted, nullptr);
  EXPECT_EQ(scripted->shader(), shader);
  EXPECT_EQ(scripted->renderQueue(), 3000) << "takes its shader's queue";
  // The engine keeps it for the script until the script destroys it.
  Reflect::Handle<Engine::Material> held(scripted);
  // The handle notices the destruction and gives null, while the plain pointer keeps its old
  // address and must not be used after this line.
  Engine::Object::DestroyImmediate(scripted);
  EXPECT_EQ(held.Get(), nullptr);

  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  TestSupport::LogCapture log;
  Variant taken = call("Engine.RenderTexture", "GetTemporary", nullptr,
                       {8, 4, 16, Variant(static_cast<std::int64_t>(Engine::RenderTextureFormat::Default)), 1});
  auto* texture = Reflect::Convert<Engine::RenderTexture*>::From(taken);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->height(), 4);
  // The temporary is left unreleased on purpose: once a frame has run, the engine must have warned
  // about it. The log capture has to exist before that frame.
  TestSupport::PlayerFrames::Run(player, 1);
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "taken at a script")) << log.All();
  Engine::Resources::UnloadAll();
}

}  // namespace
