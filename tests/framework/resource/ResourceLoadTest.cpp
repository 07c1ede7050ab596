/*
 * Loads assets through the resource component from a temporary folder, as loose files in editor
 * mode and out of a signed pack in package mode, and checks the objects and errors that come back.
 * The fixture writes the files in the form the mode needs and turns the load callbacks into
 * records a test can wait for. A test calls Provide, then Load, then Await, which runs player
 * frames until the record is done. The tests bound to package mode skip Provide, because they need
 * a pack that is not yet initialised, is damaged or does not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "TestContent.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneAsset.h"
#include "engine/resources/TextAsset.h"
#include "engine/frame/Time.h"
#include "framework/core/BaseComponent.h"
#include "framework/FrameworkTypes.h"
#include "support/TempFolder.h"
#include "framework/resource/ResourceComponent.h"
#include "support/PlayerFrames.h"
#include "reflect/Handle.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const std::string kRoot = "Assets/Game/BuildResources/";
// The explicit length keeps the zero bytes, at which a plain literal would end: 8 bytes of
// signature, 4 of chunk length and 4 of chunk type make 16.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// One asset of each kind and what its loaded object must show.
struct Kind {
  std::string path;
  std::string content;
  // Runs inside the test's loop. A failed ASSERT in here returns from this function alone, so the
  // remaining kinds are still checked.
  std::function<void(Engine::Object*)> check;
};

// The expected name is the file name without its last extension, so "ui.login.lua.bytes" becomes
// "ui.login.lua". The cast has to be asserted first, since the lines after it dereference the
// result.
void isText(Engine::Object* asset, const std::string& name, const std::string& content) {
  auto* text = dynamic_cast<Engine::TextAsset*>(asset);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), name);
  EXPECT_EQ(text->text(), content);
}

// Builds a fresh table on every call. The test goes through it twice, to write the files and then
// to load them, so the entries must come out the same each time.
std::vector<Kind> kinds() {
  return {
      {kRoot + "LuaScripts/ui.login.lua.bytes", "return { name = 'login' }",
       [](Engine::Object* a) { isText(a, "ui.login.lua", "return { name = 'login' }"); }},
      {kRoot + "prefilelist.bytes", "a\r\nb\n", [](Engine::Object* a) { isText(a, "prefilelist", "a\r\nb\n"); }},
      {kRoot + "Localization/UIdictionary.xml", "<ArrayOfStringInfos/>",
       [](Engine::Object* a) { isText(a, "UIdictionary", "<ArrayOfStringInfos/>"); }},
      {kRoot + "Videos/op.mp4.bytes",
       std::string("\0\0\0\x18"
                   "ftypmp42",
                   12),
       [](Engine::Object* a) {
         // The literal is split after \x18 because a hex escape takes in all hex digits that
         // follow, and the "f" of "ftypmp42" is one. The length is 4 + 8 = 12.
         isText(a, "op.mp4",
                std::string("\0\0\0\x18"
                            "ftypmp42",
                            12));
       }},
      {kRoot + "behavior/Boss.asset", R"({"behaviorName":"Boss"})",
       [](Engine::Object* a) { isText(a, "Boss", R"({"behaviorName":"Boss"})"); }},
      {kRoot + "Textures/hero.png", kPng, [](Engine::Object* a) { isText(a, "hero", kPng); }},
      {kRoot + "Sound/hit.ogg", std::string("OggS\0\2", 6),
       [](Engine::Object* a) { isText(a, "hit", std::string("OggS\0\2", 6)); }},
      {kRoot + "UI/Prefabs/Login.prefab", R"({"name": "Login", "children": [{"name": "icon"}]})",
       [](Engine::Object* a) {
         auto* t = dynamic_cast<Engine::ObjectTemplate*>(a);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->root().name, "Login");
         // Asserted rather than expected, because the next line indexes the first child.
         ASSERT_EQ(t->root().children.size(), 1u);
         EXPECT_EQ(t->root().children[0].name, "icon");
       }},
      {kRoot + "Scene/scene/Home.unity", R"({"name": "Home", "objects": [{"name": "Sky"}, {"name": "Ground"}]})",
       [](Engine::Object* a) {
         auto* s = dynamic_cast<Engine::SceneAsset*>(a);
         ASSERT_NE(s, nullptr);
         ASSERT_EQ(s->objects().size(), 2u);
         EXPECT_EQ(s->objects()[1].name, "Ground");
       }},
  };
}

// What the callbacks of one load left behind. Until done is true the other fields hold their
// defaults and say nothing about the load.
struct Outcome {
  bool done = false;
  Engine::Object* asset = nullptr;
  std::string error;
  long frame = -1;
};

// The resource component in editor or package mode.
class ResourceFixture {
 protected:
  // The player is a member and so exists before this body creates the first object. Package mode
  // is set in both cases; with the editor switch on, loads work without InitResources, which
  // Provide then does not call.
  explicit ResourceFixture(bool editor) : editor_(editor) {
    Framework::RegisterTypes();
    auto* root = new Engine::GameObject("Framework");
    base = root->AddComponent<Framework::BaseComponent>();
    base->SetEditorResourceMode(editor);
    resources = root->AddComponent<Framework::ResourceComponent>();
    resources->SetResourceMode(Framework::ResourceMode::Package);
  }

  bool Editor() const { return editor_; }

  // Must come before the first Load that is meant to succeed. In package mode it returns after
  // initialisation has ended, so tests can load at once in either mode.
  void Provide(const std::map<std::string, std::string>& files) {
    if (Editor()) {
      for (const auto& [name, text] : files) {
        fs::create_directories((temp.Path() / name).parent_path());
        // Binary mode keeps "\r\n" and zero bytes as given. The stream is a temporary, so the file
        // is closed and complete at the end of this statement.
        std::ofstream(temp.Path() / name, std::ios::binary) << text;
      }
      resources->SetEditorResourcePath(temp.Path().string());
      return;
    }
    // The pack has to carry the name the component looks for in its read-only path.
    FrameworkTest::TestContent(files, 9, key).WritePack(temp.Path() / Framework::ResourceComponent::kPackFileName);
    resources->SetReadOnlyPath(temp.Path().string());
    bool initialised = false;
    resources->InitResources([&] { initialised = true; }, [](const std::string& e) { ADD_FAILURE() << e; });
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return initialised; }));
  }

  Outcome& Load(const std::string& assetName) {
    // The callbacks keep a raw pointer to the record. Holding it by unique_ptr keeps its address
    // fixed when a later Load makes the vector grow.
    auto& o = outcomes.emplace_back(std::make_unique<Outcome>());
    Outcome* out = o.get();
    resources->LoadAsset(
        assetName,
        [out](const std::string&, Engine::Object* asset, const std::any&) {
          *out = {true, asset, "", Engine::Time::frameCount()};
        },
        [out](const std::string&, const std::string& error, const std::any&) {
          *out = {true, nullptr, error, Engine::Time::frameCount()};
        });
    // A caller may rely on its callback not running before LoadAsset has returned, for failures as
    // well as successes.
    EXPECT_FALSE(out->done) << "completed inside LoadAsset";
    return *out;
  }

  void Await(const Outcome& o) {
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return o.done; }));
  }

  bool editor_;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::BaseComponent* base = nullptr;
  Framework::ResourceComponent* resources = nullptr;
  GameTool::Ed25519PrivateKey key = GameTool::Ed25519PrivateKey::Generate();
  TestSupport::TempFolder temp;
  std::vector<std::unique_ptr<Outcome>> outcomes;
};

// ResourceFixture does not derive from testing::Test, so this parameterised class and the plain
// one below can share it without inheriting Test twice. The parameter is true for editor mode.
class ResourceLoadTest : public ResourceFixture, public testing::TestWithParam<bool> {
 protected:
  ResourceLoadTest() : ResourceFixture(GetParam()) {}
};

TEST_P(ResourceLoadTest, EveryAssetKindLoadsInALaterFrame) {
  std::map<std::string, std::string> files;
  for (const Kind& k : kinds()) files[k.path] = k.content;
  Provide(files);
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.path);
    player.RunFrame();
    const long asked = Engine::Time::frameCount();
    Outcome& o = Load(k.path);
    Await(o);
    ASSERT_EQ(o.error, "");
    // Strictly greater: a callback in the frame of the request would fail here.
    EXPECT_GT(o.frame, asked);
    k.check(o.asset);
  }
}

TEST_P(ResourceLoadTest, TheComponentOwnsAnAssetUntilTheLastUnload) {
  const std::string name = kRoot + "UI/Prefabs/Login.prefab";
  Provide({{name, R"({"name": "Login"})"}});
  // These two requests overlap, while the third is made after the asset is loaded. All three must
  // give the same object and count as separate uses.
  Outcome& first = Load(name);
  Outcome& second = Load(name);
  Await(first);
  Await(second);
  ASSERT_NE(first.asset, nullptr);
  EXPECT_EQ(first.asset, second.asset);
  Outcome& third = Load(name);
  Await(third);
  EXPECT_EQ(third.asset, first.asset);

  // The raw pointer cannot tell whether its object still exists; the handle turns null when it is
  // destroyed. Three loads need three unloads, so the object must survive the first two.
  Reflect::Handle<Engine::Object> handle(first.asset);
  for (int i = 0; i < 2; ++i) resources->UnloadAsset(first.asset);
  EXPECT_FALSE(handle.IsNull());
  resources->UnloadAsset(first.asset);
  EXPECT_TRUE(handle.IsNull());
}

TEST_P(ResourceLoadTest, AnAssetThatCannotLoadFailsNamingIt) {
  const std::string present = kRoot + "LuaScripts/main.lua.bytes";
  // The broken prefab has a number where its name belongs. Packing does not parse contents, so the
  // fault shows when the asset is loaded.
  Provide({{present, "return 1"}, {kRoot + "UI/Prefabs/Broken.prefab", R"({"name": 3})"}});
  struct Case {
    std::string asset;
    std::string error;
  } cases[] = {
      {kRoot + "LuaScripts/missing.lua.bytes", "asset '" + kRoot + "LuaScripts/missing.lua.bytes' is not in the"},
      {"Assets/../../etc/passwd.txt", "'Assets/../../etc/passwd.txt' would escape its folder"},
      {kRoot + "Models/hero.fbx", "no asset kind for files of type '.fbx'"},
      {kRoot + "UI/Prefabs/Broken.prefab", "Broken.prefab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    Outcome& o = Load(c.asset);
    Await(o);
    EXPECT_EQ(o.asset, nullptr);
    EXPECT_THAT(o.error, HasSubstr(c.error));
  }
  // A good asset still loads after the four failures, so they leave nothing behind that blocks the
  // component.
  Outcome& fine = Load(present);
  Await(fine);
  EXPECT_EQ(fine.error, "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceLoadTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Editor" : "Package"; });

class PackageModeTest : public ResourceFixture, public testing::Test {
 protected:
  PackageModeTest() : ResourceFixture(false) {}
};

TEST_F(PackageModeTest, LoadsWaitForTheResourcesAndADamagedPackIsNamed) {
  const std::string name = kRoot + "a.bytes";
  FrameworkTest::TestContent content({{name, "alpha"}, {kRoot + "b.bytes", "beta"}}, 4, key);
  const fs::path pack = temp.Path() / Framework::ResourceComponent::kPackFileName;
  content.WritePack(pack);
  resources->SetReadOnlyPath(temp.Path().string());

  // A load before InitResources is not held back until the pack is ready. It fails, and does so
  // through the callback like any other failure.
  Outcome& early = Load(name);
  Await(early);
  EXPECT_THAT(early.error, HasSubstr("the resources are not initialised"));

  // The first byte of "alpha", the first resource after the list.
  {
    // Opening for both reading and writing changes the byte in place; writing alone would empty
    // the pack. The block closes the file before InitResources reads it.
    std::fstream file(pack, std::ios::in | std::ios::out | std::ios::binary);
    // The two contents end the pack uncompressed and in list order, so 9 bytes back from the end
    // lies the "a" of "alpha". Writing "A" leaves every length as it was.
    file.seekp(-static_cast<std::streamoff>(std::string("alphabeta").size()), std::ios::end);
    file.put('A');
  }
  bool initialised = false;
  // Initialisation succeeds in spite of the changed byte, since damage to a resource is reported
  // when that resource is loaded. Its neighbour stays usable.
  resources->InitResources([&] { initialised = true; });
  EXPECT_FALSE(initialised);
  ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return initialised; }));
  Outcome& damaged = Load(name);
  Await(damaged);
  EXPECT_THAT(damaged.error, HasSubstr("'" + name + "' is damaged"));
  Outcome& intact = Load(kRoot + "b.bytes");
  Await(intact);
  EXPECT_EQ(intact.error, "");
}

TEST_F(PackageModeTest, AMissingPackFailsInitialisation) {
  // This folder is never created, so there is no pack to open and the failure callback must run.
  resources->SetReadOnlyPath((temp.Path() / "nowhere").string());
  std::string error;
  resources->InitResources([] { ADD_FAILURE() << "initialised without a pack"; },
                           [&](const std::string& e) { error = e; });
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !error.empty(); }));
  EXPECT_THAT(error, HasSubstr("resources.pack: cannot open the pack"));
}

}  // namespace
