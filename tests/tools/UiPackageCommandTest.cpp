/*
 * Builds a UI package from a folder of PNG files and a layout.json, then loads the result with the
 * toolkit's own runtime. The first test follows a picture from its file through the atlas to a
 * component. The others feed in layouts that must be refused and compare the whole error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiPackageCommand.h"
#include "engine/graphics/Texture2D.h"
#include "support/TempFolder.h"
#include "uikit/GComponent.h"
#include "uikit/GImage.h"
#include "uikit/PackageItem.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

namespace {

void writePng(const TestSupport::TempFolder& folder, const std::string& name, int w, int h, Engine::Color colour) {
  Engine::Texture2D t(w, h);
  t.SetPixels(std::vector<Engine::Color>(static_cast<std::size_t>(w * h), colour));
  Reflect::Bytes png = t.EncodeToPNG();
  folder.Write(name, std::string(png.begin(), png.end()));
}

class UiPackageCommandTest : public testing::Test {
 protected:
  // The loaded packages and the stage are reached through static calls, so they would outlive a
  // test. The stage is shut down before the packages are removed.
  void TearDown() override {
    UIKit::Stage::Shutdown();
    UIKit::UIPackage::RemoveAllPackages();
  }
  TestSupport::TempFolder src_, out_;
};

TEST_F(UiPackageCommandTest, ImagesAndLayoutBecomeAPackageTheToolkitLoads) {
  writePng(src_, "red.png", 8, 4, Engine::Color::red());
  writePng(src_, "blue.png", 6, 10, Engine::Color::blue());
  // An image is named by its file name without the extension. Main holds Box as n10 and Box holds
  // the picture as n17, which gives the path n10.n17 looked up below.
  src_.Write("layout.json", R"({"package": "Demo", "id": "demo01", "scale9": {"blue": [1, 1, 4, 8]},
    "items": [
      {"name": "Box", "type": "component", "size": [50, 50],
       "children": [{"type": "image", "name": "n17", "src": "red"}]},
      {"name": "Main", "type": "component", "size": [100, 100],
       "children": [{"type": "image", "name": "bg", "src": "blue", "size": [100, 100]},
                    {"type": "component", "name": "n10", "src": "Box"}]}]})");
  GameTool::BuildUiPackage(src_.Path(), out_.Path());
  EXPECT_TRUE(std::filesystem::exists(out_.Path() / "Demo_atlas0.png"));

  // The argument is a path prefix, not a folder: out/Demo stands for files such as
  // Demo_atlas0.png.
  UIKit::UIPackage* p = UIKit::UIPackage::AddPackageFromFolder((out_.Path() / "Demo").string());
  ASSERT_EQ(p->id(), "demo01");
  UIKit::GComponent* main = p->CreateObject("Main")->asCom();
  auto* red = dynamic_cast<UIKit::GImage*>(main->GetChildByPath("n10.n17"));
  ASSERT_NE(red, nullptr);
  // The layout gives n17 no size, so the width must come from the 8 by 4 picture.
  EXPECT_FLOAT_EQ(red->width(), 8);
  // The picture in the atlas is the one the file held.
  UIKit::PackageItem* item = p->GetItemByName("red");
  Engine::Texture2D* atlas = item->texture();
  ASSERT_NE(atlas, nullptr);
  // The uv origin is a fraction of the atlas, so multiplying by the atlas size gives a pixel.
  // Adding 1 samples inside the picture instead of on its edge.
  Engine::Color c = atlas->GetPixel(static_cast<int>(item->uv().x * static_cast<float>(atlas->width())) + 1,
                                    static_cast<int>(item->uv().y * static_cast<float>(atlas->height())) + 1);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.b, 0);
  ASSERT_TRUE(p->GetItemByName("blue")->desc().scale9.has_value());
}

TEST_F(UiPackageCommandTest, ABadReferenceNamesTheLayoutAndTheField) {
  writePng(src_, "red.png", 4, 4, Engine::Color::red());
  src_.Write("layout.json", R"({"package": "Demo", "items": [{"name": "Main", "type": "component", "size": [1, 1],
    "children": [{"type": "image", "name": "n1", "src": "green"}]}]})");
  try {
    GameTool::BuildUiPackage(src_.Path(), out_.Path());
    FAIL() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), (src_.Path() / "layout.json").string() +
                                         ": items[0].children[0].src: no item named \"green\"");
  }
  // A refused layout must leave no package description behind.
  EXPECT_FALSE(std::filesystem::exists(out_.Path() / "Demo_fui.bytes"));
}

// An alpha of 3 is well-formed JSON, so it is the value's range that is refused. The message gives
// the layout's path first, then the package, the item and the field.
TEST_F(UiPackageCommandTest, WhatTheClientWouldRefuseIsRefusedByTheTool) {
  src_.Write("layout.json", R"({"package": "Demo", "items": [{"name": "Main", "type": "component", "size": [1, 1],
    "children": [{"type": "graph", "name": "n1", "alpha": 3}]}]})");
  try {
    GameTool::BuildUiPackage(src_.Path(), out_.Path());
    FAIL() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), (src_.Path() / "layout.json").string() +
                                         ": UI package 'Demo': item 'Main': children[0].alpha: must lie in 0..1");
  }
}

}  // namespace
