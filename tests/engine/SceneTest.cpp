/*
 * Loads scenes and templates from JSON text and checks the objects, the callbacks and the errors
 * that come out. Files are written to a temporary folder, which is also the root for built-in
 * resources, and the Probe journal shows when loaded components wake. The tests cover the field
 * values set before Awake, single, additive and asynchronous loading, copies of templates, corrupt
 * input with the message it must give, and the resource cache.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Probe.h"
#include "support/TempFolder.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/player/Player.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/resources/TextAsset.h"
#include "engine/core/Transform.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Engine::SceneManager;

// Two roots; "first" checks in its Awake that "second" exists already.
const char* kStart = R"({
  "name": "Start",
  "settings": { "fog": true, "fogColor": [0.1, 0.2, 0.3, 1], "fogMode": "Linear", "fogEndDistance": 50 },
  "objects": [
    { "name": "first", "layer": "UI", "tag": "Player",
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [ { "type": "Test.Probe", "fields": { "label": "first", "hits": 7, "names": ["a", "b"] } } ],
      "children": [ { "name": "child", "components": [ { "type": "Test.Probe", "fields": { "label": "child" } } ] } ] },
    { "name": "second", "active": true,
      "components": [ { "type": "Test.Probe", "enabled": false, "fields": { "label": "second" } } ] }
  ]
})";

class EngineScenes : public ::testing::Test {
 protected:
  // Resource paths resolve inside this test's own folder. The folder is declared before the
  // player, so it is destroyed after it.
  void SetUp() override {
    Probe::Register();
    Engine::Resources::SetRoot(folder.Path().string());
  }
  std::vector<std::string> take() { return std::exchange(Probe::journal(), {}); }
  TestSupport::TempFolder folder;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(EngineScenes, LoadingBuildsEveryObjectWithItsFieldsBeforeAnyAwake) {
  std::string path = folder.Write("Start.unity", kStart);
  bool secondExistedInFirstAwake = false;
  // The hook is static and captures a local by reference, so it is set back to null before the
  // test ends; otherwise a later probe's Awake would reach a dead variable.
  Probe::everyAwake() = [&](Probe& p) {
    if (p.label == "first") secondExistedInFirstAwake = Engine::GameObject::Find("second") != nullptr;
  };
  auto* scene = SceneManager::LoadScene(path);
  // The labels come from the file, so the fields were set before Awake. The order goes through a
  // root and its children before the next root, and the disabled second awakes without OnEnable.
  EXPECT_THAT(take(), ElementsAre("first.Awake", "first.OnEnable", "child.Awake", "child.OnEnable", "second.Awake"));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), "Start");
  EXPECT_EQ(SceneManager::GetActiveScene(), scene);
  EXPECT_TRUE(scene->settings().fog);
  EXPECT_EQ(scene->settings().fogMode, Engine::FogMode::Linear);
  EXPECT_FLOAT_EQ(scene->settings().fogColor.g, 0.2f);
  EXPECT_FLOAT_EQ(scene->settings().fogEndDistance, 50);

  auto roots = scene->GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  Engine::GameObject* first = roots[0];
  // The file gives the layer by name; "UI" stands for number 5.
  EXPECT_EQ(first->layer(), 5);
  EXPECT_EQ(first->tag(), "Player");
  EXPECT_FLOAT_EQ(first->transform()->localPosition().z, 3);
  // The file gives the rotation as Euler angles in degrees.
  EXPECT_NEAR(first->transform()->localEulerAngles().y, 90, 1e-3);
  Probe* p = first->GetComponent<Probe>();
  EXPECT_EQ(p->hits, 7);
  EXPECT_THAT(p->names, ElementsAre("a", "b"));
  EXPECT_FALSE(roots[1]->GetComponent<Probe>()->enabled());
  EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->scene(), scene);
  EXPECT_TRUE(secondExistedInFirstAwake);
  Probe::everyAwake() = nullptr;
}

TEST_F(EngineScenes, AdditiveSingleAndTheSurvivingScene) {
  std::vector<std::string> changes;
  // The handler gets a null previous scene on the first load, which is written down as "none".
  SceneManager::AddActiveSceneChangedHandler([&](Engine::Scene* previous, Engine::Scene* next) {
    changes.push_back((previous ? previous->name() : std::string("none")) + ">" + next->name());
  });
  auto* start = SceneManager::LoadScene(folder.Write("Start.unity", kStart));
  // This file has no "name", so the scene takes the file name without its extension.
  auto* extra = SceneManager::LoadScene(folder.Write("Extra.unity", R"({"objects": [{"name": "extra"}]})"),
                                        Engine::LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene(), start);
  EXPECT_EQ(extra->name(), "Extra");
  auto* keeper = new Engine::GameObject("keeper");  // goes to the active scene
  EXPECT_EQ(keeper->scene(), start);
  // The keeper must outlive the single load below, although the scene it was made in is unloaded.
  Engine::Object::DontDestroyOnLoad(keeper);
  // New objects go to the active scene, so created lands in extra and keeper did not.
  EXPECT_TRUE(SceneManager::SetActiveScene(extra));
  auto* created = new Engine::GameObject("created");
  EXPECT_EQ(created->scene(), extra);

  Reflect::Handle<Engine::GameObject> createdHandle(created);
  Reflect::Handle<Engine::Scene> startHandle(start);
  take();
  // Without a mode the load replaces everything: both open scenes go, including the older Extra
  // loaded from the same file, and one new scene remains.
  auto* again = SceneManager::LoadScene(folder.Path().string() + "/Extra.unity");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_TRUE(createdHandle.IsNull());
  EXPECT_TRUE(startHandle.IsNull());
  EXPECT_EQ(Engine::GameObject::Find("keeper"), keeper);
  // second was awake but disabled, so it gets OnDestroy without OnDisable.
  EXPECT_THAT(take(), ElementsAre("first.OnDisable", "first.OnDestroy", "child.OnDisable", "child.OnDestroy",
                                  "second.OnDestroy"));
  // The additive load adds no entry because it leaves the active scene alone. The last entry names
  // two different scenes that are both called Extra.
  EXPECT_THAT(changes, ElementsAre("none>Start", "Start>Extra", "Extra>Extra"));
  EXPECT_FALSE(SceneManager::UnloadScene(again));  // the last one stays
}

TEST_F(EngineScenes, AnAsynchronousLoadCompletesInALaterFrame) {
  // The call only queues the work: until a frame has run, the operation is not done and the scene
  // cannot be found by name.
  auto operation = SceneManager::LoadSceneAsync(folder.Write("Start.unity", kStart), Engine::LoadSceneMode::Single);
  bool completed = false;
  operation->OnCompleted([&](Engine::AsyncOperation*) { completed = true; });
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(SceneManager::GetSceneByName("Start"), nullptr);
  player.RunFrame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(completed);
  EXPECT_NE(SceneManager::GetSceneByName("Start"), nullptr);
  // Its objects take part from the frame after.
  EXPECT_THAT(take(), ElementsAre("first.Awake", "first.OnEnable", "child.Awake", "child.OnEnable", "second.Awake"));
  player.RunFrame();
  EXPECT_THAT(take(), ElementsAre("first.Start", "child.Start", "first.FixedUpdate", "child.FixedUpdate",
                                  "first.Update", "child.Update", "first.LateUpdate", "child.LateUpdate"));
}

TEST_F(EngineScenes, InstantiatingATemplateSetsComponentFieldsByTypeName) {
  // The second argument is only a name for the source, as no such file is written. The fields show
  // three notations: a list for a vector, an object with some members for a colour, and a name for
  // an enum value.
  auto model = Engine::ObjectTemplate::Parse(R"({
    "name": "model", "active": true,
    "components": [ { "type": "Test.Probe",
      "fields": { "label": "model", "offset": [1, 2, 3], "tint": { "r": 1, "g": 0.5 }, "level": "Warning" } } ],
    "children": [ { "name": "hidden", "active": false,
                    "components": [ { "type": "Test.Probe", "fields": { "label": "hidden" } } ] } ]
  })", "model.prefab");
  auto* holder = new Engine::GameObject("holder");
  holder->transform()->SetLocalPosition({10, 0, 0});
  Engine::GameObject* copy = model->Instantiate(holder->transform());
  Engine::GameObject* second = model->Instantiate();
  // Two copies give two pairs of entries; the inactive child stays silent in both.
  EXPECT_THAT(take(), ElementsAre("model.Awake", "model.OnEnable", "model.Awake", "model.OnEnable"));
  EXPECT_EQ(copy->name(), "model(Clone)");
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  // The copy keeps its local position of 0 under the holder at x 10, so its world x is 0 + 10 =
  // 10.
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 10);
  Probe* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->offset, Engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
  EXPECT_FLOAT_EQ(p->tint.a, 1.0f);  // fields left out keep the colour's defaults
  EXPECT_EQ(p->level, Engine::LogType::Warning);
  Engine::GameObject* hidden = copy->transform()->Find("hidden")->gameObject();
  EXPECT_FALSE(hidden->activeSelf());
  // Activating the child now gives it the Awake it had not had yet.
  hidden->SetActive(true);
  EXPECT_THAT(take(), ElementsAre("hidden.Awake", "hidden.OnEnable"));
  // Each copy has its own components, so changing one leaves the other alone.
  EXPECT_NE(second->GetComponent<Probe>(), p);
  EXPECT_EQ(second->transform()->parent(), nullptr);
}

TEST_F(EngineScenes, ACorruptFileNamesTheFileAndTheEntry) {
  // Each text breaks one rule, and the message must hold the file name, the path to the entry and
  // the reason. Indexes count from 0, so objects[0].components[1].type is the second component of
  // the first object. The number 1.1e40 is valid JSON and fits a double, but lies above the
  // largest float, about 3.4e38.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"objects": [ {"name": 1} ]})", "Bad.unity: objects[0].name: string expected, got integer"},
      {R"({"objects": [)", "Bad.unity: invalid JSON at offset"},
      {R"({"objects": [{"components": [{"type": "Test.Probe"}, {"type": "Game.Nothing"}]}]})",
       "Bad.unity: objects[0].components[1].type: unknown component type 'Game.Nothing'"},
      {R"({"objects": [{"components": [{"type": "Test.Probe", "fields": {"hits": "many"}}]}]})",
       "Bad.unity: objects[0].components[0].fields.hits: int expected, got string"},
      {R"({"objects": [{"components": [{"type": "Test.Probe", "fields": {"names": ["a", 2]}}]}]})",
       "Bad.unity: objects[0].components[0].fields.names[1]: string expected, got integer"},
      {R"({"objects": [{"components": [{"type": "Test.Probe", "fields": {"offset": [1, 2, 3, 4]}}]}]})",
       "Bad.unity: objects[0].components[0].fields.offset: Engine.Vector3 cannot be made from 4 values"},
      {R"({"settings": {"fogColor": [1.1e40, 0, 0, 1]}})",
       "Bad.unity: settings.fogColor: Engine.Color: bad argument #1 (float expected, got 1.1e+40, beyond its range)"},
      {R"({"objects": [{"children": [{"layer": 32}]}]})", "Bad.unity: objects[0].children[0].layer: layer 32 is not in 0..31"},
      {R"({"objects": [{"components": [{"type": "Engine.GameObject"}]}]})",
       "Bad.unity: objects[0].components[0].type: 'Engine.GameObject' is not a component"},
      {R"({"settings": {"fogMode": "Sideways"}})", "Bad.unity: settings.fogMode: Engine.FogMode has no value 'Sideways'"},
      {R"([1, 2])", "Bad.unity: scene object expected, got list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      SceneManager::LoadSceneFromText(c.text, "Bad.unity");
      // Reached only if the load did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const Engine::AssetFormatError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
  // A failed load must not leave a half-built scene behind.
  EXPECT_EQ(SceneManager::GetSceneByName("Bad"), nullptr);
  // A transform cannot be listed among the components.
  EXPECT_THROW(Engine::ObjectTemplate::Parse(R"({"components": [{"type": "Engine.Transform"}]})", "t.prefab"),
               Engine::AssetFormatError);
  try {
    SceneManager::LoadScene("Nowhere.unity");
    ADD_FAILURE() << "no error for a missing scene";
  } catch (const Engine::AssetFormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Nowhere.unity: no such scene file"));
  }
}

// A file of nothing but "[" once overflowed the stack; now it fails like any corrupt file.
TEST_F(EngineScenes, ADeeplyNestedFileFailsWithAClearError) {
  // The brackets at offsets 0 to 511 open the 512 permitted levels, so the one at offset 512 is
  // the first to be refused.
  std::string path = folder.Write("Deep.unity", std::string(200000, '['));
  try {
    SceneManager::LoadScene(path);
    ADD_FAILURE() << "no error";
  } catch (const Engine::AssetFormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Deep.unity: invalid JSON at offset 512: nesting deeper than 512 levels"));
  }
  EXPECT_EQ(SceneManager::GetSceneByName("Deep"), nullptr);
  EXPECT_THROW(Engine::ObjectTemplate::Parse(std::string(200000, '{'), "deep.prefab"), Engine::AssetFormatError);

  // Children as deep as the limit allows still build.
  std::string chain = R"({"name": "n")";
  // Each child adds two JSON levels, a list and an object, so the text nests 1 + 2 * 200 = 401
  // levels deep, below the limit of 512.
  const int levels = 200;
  for (int i = 0; i < levels; ++i) chain += R"(, "children": [{"name": "n")";
  for (int i = 0; i < levels; ++i) chain += "}]";
  chain += "}";
  auto deep = Engine::ObjectTemplate::Parse(chain, "chain.prefab");
  Engine::GameObject* root = deep->Instantiate();
  int depth = 0;
  // Follows the only child down to the leaf and counts the steps, which must equal the number of
  // children written.
  for (Engine::Transform* t = root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, levels);
}

TEST_F(EngineScenes, BuiltInResourcesAreFoundByNameAndCached) {
  folder.Write("loading_model.prefab", R"({"name": "loading", "components": [{"type": "Test.Probe"}]})");
  folder.Write("texts/hello.txt", "hello");
  folder.Write("Assets/Game/Start.unity", kStart);
  // The name is given without its extension; the file found decides which kind of asset is made.
  auto* model = Engine::Resources::Load<Engine::ObjectTemplate>("loading_model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->root().name, "loading");
  // The same pointer comes back, so the second call is served from the cache.
  EXPECT_EQ(Engine::Resources::Load("loading_model"), model);
  auto* text = Engine::Resources::Load<Engine::TextAsset>("texts/hello");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "hello");
  // The asset's name is the last part of its path, without folder or extension.
  EXPECT_EQ(text->name(), "hello");
  EXPECT_NE(Engine::Resources::Load<Engine::SceneAsset>("Assets/Game/Start.unity"), nullptr);
  EXPECT_EQ(Engine::Resources::Load("missing"), nullptr);
  EXPECT_EQ(Engine::Resources::Load<Engine::TextAsset>("loading_model"), nullptr);  // another kind
  // Paths that start at / or climb out of the root give null: "texts/../../x" goes down one folder
  // and up two.
  for (const char* unsafe : {"../secret", "/etc/passwd", "texts/../../x"}) EXPECT_EQ(Engine::Resources::Load(unsafe), nullptr);
  // A scene path that is not a file is looked for among the built-in resources.
  auto* scene = SceneManager::LoadScene("Assets/Game/Start.unity");
  // The scene keeps the path as it was asked for, not the place in the temporary folder.
  EXPECT_EQ(scene->path(), "Assets/Game/Start.unity");
  Reflect::Handle<Engine::ObjectTemplate> handle(model);
  // The cache owns what it loaded, so after this call the raw pointers from Load, such as model
  // and text, must not be used.
  Engine::Resources::UnloadAll();
  EXPECT_TRUE(handle.IsNull());
}

}  // namespace
}  // namespace EngineTest
