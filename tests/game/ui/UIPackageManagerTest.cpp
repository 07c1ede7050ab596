/*
 * Drives the pooling of UI packages, mostly through forms. Opening a form makes its UIAssets
 * component fetch a package from the manager, and scripts or the tests themselves add packages by
 * name. The tests then compare the manager's use count with what the toolkit finds under that
 * name. They share the objects of the base fixture, and a form's files have to be written before
 * the form is opened. Where a form is closed, a frame must run before the count is read.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "UIFormFixture.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"
#include "framework/ui/UIForm.h"
#include "game/core/ClientApp.h"
#include "game/ui/UIAssets.h"
#include "support/LogCapture.h"
#include "uikit/PackageItem.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {
namespace {

using TestSupport::LogCapture;

class UIPackageManagerTest : public UIFormFixture {
 protected:
  // The id goes back after Settle(), because the callers look the form up by it straight away.
  int open(const std::string& form) {
    const int id = ui->OpenUIForm("Assets/Game/BuildResources/UI/Prefabs/" + form + ".prefab", "Main", 0, false, {});
    Settle();
    return id;
  }
  // The form must be open, as the result of GetUIForm() is used unchecked.
  UIAssets* assetsOf(int serialId) { return ui->GetUIForm(serialId)->gameObject()->GetComponent<UIAssets>(); }
};

TEST_F(UIPackageManagerTest, FormsOfOnePackageShareItAndTheLastDestroyedRemovesIt) {
  WriteForm("ShopA", "Shop", "");
  WriteForm("ShopB", "Shop", "");
  const int a = open("ShopA");
  // The pointer is kept for identity checks: a later lookup must give this same object, not a
  // reloaded one.
  UIKit::UIPackage* shop = UIKit::UIPackage::GetByName("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(assetsOf(a)->Package(), shop);
  EXPECT_EQ(packages->RefCount("Shop"), 1);
  // The atlas reached the toolkit as a texture from the form's own files.
  EXPECT_EQ(shop->GetItemByName("pic")->texture(), assetsOf(a)->GetAsset("Shop_atlas0"));
  EXPECT_NE(dynamic_cast<Engine::Texture2D*>(assetsOf(a)->GetAsset("Shop_atlas0")), nullptr);

  // A different prefab naming the same package gets the existing object, and its use raises the
  // count from 1 to 2.
  const int b = open("ShopB");
  EXPECT_EQ(assetsOf(b)->Package(), shop);
  EXPECT_EQ(packages->RefCount("Shop"), 2);

  // A closed form is pooled, its package kept; without room in the pool it is destroyed.
  ui->SetInstanceCapacity(0);
  ui->CloseUIForm(a, {});
  // Closing takes effect on the count by the end of a frame, hence the frame before the check.
  player.RunFrame();
  EXPECT_EQ(packages->RefCount("Shop"), 1);
  EXPECT_EQ(UIKit::UIPackage::GetByName("Shop"), shop);
  // The package still draws with the atlas the destroyed form brought.
  ASSERT_NE(shop->GetItemByName("pic")->texture(), nullptr);
  // Reading the width goes through the texture itself, which says more than a pointer that is not
  // null.
  EXPECT_EQ(shop->GetItemByName("pic")->texture()->width(), 8);
  ui->CloseUIForm(b, {});
  player.RunFrame();
  EXPECT_EQ(packages->RefCount("Shop"), 0);
  EXPECT_EQ(UIKit::UIPackage::GetByName("Shop"), nullptr);
  // The pool must drop its entry, not keep one with a count of zero.
  EXPECT_TRUE(packages->PackagePool().empty());
}

TEST_F(UIPackageManagerTest, ScriptsShareAndReleaseByCountAndAnExtraReleaseIsIgnored) {
  WritePackage("Bag");
  // The second add passes text that cannot be parsed, which proves that the bytes are not read
  // once the name is pooled. The count goes 2, then 1, and the second removal takes the package
  // away. The third removal and the one of an unknown name must not raise an error, or Run() would
  // not return the six results.
  auto results = Run(R"(
    local bytes = '{"package": "Bag", "id": "bag1", "items": [{"id": "c0", "name": "Main", "type": "component", "size": [1, 1]}]}'
    local asked = 0
    local first = Game.Runtime.ClientApp.UIPackage:AddPackage(bytes, 'Bag', function() asked = asked + 1 end)
    local second = Game.Runtime.ClientApp.UIPackage:AddPackage('not even JSON', 'Bag', nil)
    local counts = {Game.Runtime.ClientApp.UIPackage:RefCount('Bag')}
    Game.Runtime.ClientApp.UIPackage:RemovePackage('Bag')
    counts[2] = Game.Runtime.ClientApp.UIPackage:RefCount('Bag')
    local stillThere = UIKit.UIPackage.GetByName('Bag') ~= nil
    Game.Runtime.ClientApp.UIPackage:RemovePackage('Bag')
    Game.Runtime.ClientApp.UIPackage:RemovePackage('Bag')
    Game.Runtime.ClientApp.UIPackage:RemovePackage('Nothing')
    return first == second, counts[1], counts[2], stillThere, UIKit.UIPackage.GetByName('Bag') == nil, asked
  )");
  ASSERT_EQ(results.size(), 6u);
  EXPECT_TRUE(results[0].AsBool()) << "the second add shares the first package";
  EXPECT_EQ(results[1].AsInt(), 2);
  EXPECT_EQ(results[2].AsInt(), 1);
  EXPECT_TRUE(results[3].AsBool());
  EXPECT_TRUE(results[4].AsBool());
  // The description lists one component and no atlas, leaving nothing for the loader callback to
  // fetch.
  EXPECT_EQ(results[5].AsInt(), 0) << "a package without files asks its loader for nothing";
  EXPECT_EQ(packages->RefCount("Bag"), 0);
  // After its removal the name starts over at one use.
  const std::string bag = R"({"package": "Bag", "id": "bag1", "items": []})";
  EXPECT_NE(packages->AddPackage(Reflect::Bytes(bag.begin(), bag.end()), "Bag", {}), nullptr);
  EXPECT_EQ(packages->RefCount("Bag"), 1);
  // An empty JSON object parses but describes no package, and AddPackage() throws. The count
  // afterwards shows that no entry was made before the failure.
  const Reflect::Bytes broken{'{', '}'};
  EXPECT_ANY_THROW(packages->AddPackage(broken, "Broken", {}));
  EXPECT_EQ(packages->RefCount("Broken"), 0) << "a package the toolkit refused is not pooled";
}

TEST_F(UIPackageManagerTest, AFormWithoutItsDescriptionLogsWhatIsMissing) {
  // The prefab is written by hand, without its package: it depends on an atlas that was not
  // written and names no description. These are two separate faults, and both have to be logged.
  temp.Write("Assets/Game/BuildResources/UI/Prefabs/Bare.prefab", R"({"name": "Bare", "components": [
    {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "Bare",
      "Depends": ["Assets/Game/BuildResources/UI/Bare/Bare_atlas0.png"]}}]})");
  // The capture has to exist before the form opens, since the errors are logged on the way.
  LogCapture log;
  const int id = open("Bare");
  // Missing files do not stop the form from opening; it just has no package.
  ASSERT_TRUE(ui->HasUIForm(id));
  EXPECT_EQ(assetsOf(id)->Package(), nullptr);
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error,
                      "UIAssets 'Bare': Depends[0] 'Assets/Game/BuildResources/UI/Bare/Bare_atlas0.png': asset "))
      << log.All();
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "UIAssets 'Bare': Depends has no package description 'Bare_fui'"))
      << log.All();
  EXPECT_TRUE(packages->PackagePool().empty());
}

TEST_F(UIPackageManagerTest, GetAssetFindsDependsByFileNameWithoutExtension) {
  WriteForm("Shop", "Shop", "");
  UIAssets* assets = assetsOf(open("Shop"));
  auto* description = dynamic_cast<Engine::TextAsset*>(assets->GetAsset("Shop_fui"));
  ASSERT_NE(description, nullptr);
  // The 20 characters end with the space after the comma, so the check covers the package name and
  // leaves the rest of the description open.
  EXPECT_EQ(description->text().substr(0, 20), R"({"package": "Shop", )");
  // The key is the bare file name. Adding the extension finds nothing, and neither does an unknown
  // name.
  EXPECT_EQ(assets->GetAsset("Shop_fui.bytes"), nullptr);
  EXPECT_EQ(assets->GetAsset("Other"), nullptr);
}

TEST_F(UIPackageManagerTest, TheButtonSoundMustNameASoundItem) {
  WriteForm("Shop", "Shop", "");
  open("Shop");
  packages->SetButtonSound("ui://Shop/click");
  EXPECT_EQ(UIKit::UIConfig::buttonSound, "ui://Shop/click");
  // The four addresses fail in different ways: an item of another type, an unknown item, an
  // unknown package and a text that is no address.
  for (const char* url : {"ui://Shop/pic", "ui://Shop/none", "ui://Nowhere/click", "click"}) {
    // The good sound is set again before each bad address. Otherwise a value left by the previous
    // round could pass for the result of this one.
    packages->SetButtonSound("ui://Shop/click");
    packages->SetButtonSound(url);
    EXPECT_EQ(UIKit::UIConfig::buttonSound, "") << url;
  }
}

TEST_F(UIPackageManagerTest, DestroyingTheManagerRemovesEveryPooledPackage) {
  WriteForm("Shop", "Shop", "");
  WriteForm("Bag", "Bag", "");
  open("Shop");
  open("Bag");
  ASSERT_EQ(packages->PackagePool().size(), 2u);
  // Both forms are still open and each package has a use left, yet the packages must go with the
  // manager. DestroyImmediate() acts at once, so no frame is run.
  Engine::Object::DestroyImmediate(packages);
  EXPECT_EQ(UIKit::UIPackage::GetByName("Shop"), nullptr);
  EXPECT_EQ(UIKit::UIPackage::GetByName("Bag"), nullptr);
}

}  // namespace
}  // namespace Game::Runtime

namespace Game::Runtime {
namespace {

TEST_F(UIPackageManagerTest, NamesOutsideTheContentComeFromTheBuiltInResources) {
  const std::string content = "Assets/Game/BuildResources/UI/Native/";
  // Writes the package under the content folder; the copies made from it below are what the form
  // loads.
  WritePackage("Native");
  // The same files as built-in resources: no resource component involved.
  std::filesystem::create_directories(temp.Path() / "builtin/UI/Native");
  for (const char* file : {"Native_fui.bytes", "Native_atlas0.png"})
    std::filesystem::copy_file(temp.Path() / content / file, temp.Path() / "builtin/UI/Native" / file);
  // The root is shared by the whole process, which is why the test sets it again at its end.
  Engine::Resources::SetRoot((temp.Path() / "builtin").string());
  auto form = Engine::ObjectTemplate::Parse(R"({"name": "Native", "components": [
    {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "Native",
      "Depends": ["UI/Native/Native_fui.bytes", "UI/Native/Native_atlas0.png"]}}]})",
                                            "Native.prefab");
  // The object is made straight from the template, without the UI component. Its UIAssets
  // component alone must load the package and count one use.
  Engine::GameObject* object = form->Instantiate();
  auto* assets = object->GetComponent<UIAssets>();
  ASSERT_NE(assets->Package(), nullptr);
  EXPECT_EQ(assets->Package()->GetItemByName("pic")->texture(), assets->GetAsset("Native_atlas0"));
  EXPECT_EQ(packages->RefCount("Native"), 1);
  Engine::Object::DestroyImmediate(object);
  EXPECT_EQ(UIKit::UIPackage::GetByName("Native"), nullptr);
  Engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace Game::Runtime
