#pragma once
// UI tests add packages from description text with a loader that hands out
// small atlases, and drop the stage and every package afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "uikit/FontManager.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

class UIFixture : public testing::Test {
 protected:
  void TearDown() override {
    UIKit::Stage::Shutdown();
    UIKit::UIPackage::RemoveAllPackages();
    UIKit::FontManager::Clear();
  }

  UIKit::UIPackage* Add(const std::string& description, const std::string& name = "Test") {
    Reflect::Bytes bytes(description.begin(), description.end());
    return UIKit::UIPackage::AddPackage(bytes, name, [this](const std::string&, const std::string& ext) -> Engine::Object* {
      if (ext != ".png") return nullptr;
      atlases_.push_back(std::make_unique<Engine::Texture2D>(64, 64));
      return atlases_.back().get();
    });
  }

  std::vector<std::unique_ptr<Engine::Texture2D>> atlases_;
};
