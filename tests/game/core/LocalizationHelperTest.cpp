/*
 * Checks the program's localization helper inside a real LocalizationComponent, which is told the
 * helper's type by name and creates it. ParseData hands XML text to the component, whose raw
 * strings are then read back by ID. Problems in the text show up as captured warnings and a false
 * result, not as exceptions. The last test reads the same XML through LocalizationData alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/core/CoreTypes.h"
#include "game/core/LocalizationData.h"
#include "game/core/LocalizationHelper.h"
#include "support/LogCapture.h"

namespace {

// ID 1000 appears in both sections to provoke a duplicate. Text 2001 mixes character references
// with a {0} placeholder, so it tests decoding and formatting together.
const char* kDictionary = R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfStringInfos xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <StringInfos>
    <key>loading</key>
    <value>
      <StringItem><ID>1000</ID><text>No connection, please check your network!</text></StringItem>
      <StringItem><ID>1011</ID><text>Initialization error, try again?</text></StringItem>
    </value>
  </StringInfos>
  <StringInfos>
    <key>battle</key>
    <value>
      <StringItem><ID>2001</ID><text>&#x56DE;&#x5408; {0}</text></StringItem>
      <StringItem><ID>1000</ID><text>a second text for 1000</text></StringItem>
    </value>
  </StringInfos>
</ArrayOfStringInfos>)";

// The localization component as the start scene makes it: naming the
// program's helper by its registered type.
class LocalizationHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterCoreTypes();
    object_ = new Engine::GameObject("Localization");
    // Keeps the component from waking when it is added, since its helper type name is not set yet.
    object_->SetActive(false);
    localization_ = object_->AddComponent<Framework::LocalizationComponent>();
    // Sets the field through reflection, by its registered name. The setter takes the owner as a
    // Reflect::Object, hence the cast.
    Framework::LocalizationComponent::StaticType().FindField("m_LocalizationHelperTypeName")->set(
        static_cast<Reflect::Object*>(localization_), Reflect::Variant("Game.Runtime.LocalizationHelper"));
    // From here the component can start up and create the named helper.
    object_->SetActive(true);
  }

  Engine::GameObject* object_ = nullptr;
  Framework::LocalizationComponent* localization_ = nullptr;
};

TEST_F(LocalizationHelperTest, TheComponentCreatesTheProgramHelper) {
  EXPECT_NE(dynamic_cast<Game::Runtime::LocalizationHelper*>(localization_->GetLocalizationHelper()), nullptr);
}

// Four items lead to three strings: the second text for 1000 is dropped with one warning that
// names the ID, and ParseData still reports success.
TEST_F(LocalizationHelperTest, AddsEveryItemOfEverySectionAndKeepsTheFirstOfAnId) {
  TestSupport::LogCapture log;
  EXPECT_TRUE(localization_->ParseData(kDictionary));
  EXPECT_EQ(localization_->RawStringCount(), 3u);
  EXPECT_EQ(localization_->GetRawString("1000"), "No connection, please check your network!");
  EXPECT_EQ(localization_->GetRawString("1011"), "Initialization error, try again?");
  // The bytes are the UTF-8 form of U+56DE and U+5408 from the character references, and the
  // argument 3 replaces {0}.
  EXPECT_EQ(localization_->GetString("2001", 3), "\xE5\x9B\x9E\xE5\x90\x88 3");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].first, Engine::LogType::Warning);
  EXPECT_NE(log.Entries()[0].second.find("'1000'"), std::string::npos) << log.Entries()[0].second;
}

// JSON text and XML with unclosed elements each return false and log one warning. Neither leaves
// any string behind.
TEST_F(LocalizationHelperTest, TextThatIsNotADictionaryFailsWithAWarning) {
  TestSupport::LogCapture log;
  EXPECT_FALSE(localization_->ParseData(R"({"1000": "JSON is the default helper's format"})"));
  EXPECT_FALSE(localization_->ParseData("<ArrayOfStringInfos><StringInfos>"));
  EXPECT_EQ(localization_->RawStringCount(), 0u);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[1].first, Engine::LogType::Warning);
  EXPECT_NE(log.Entries()[1].second.find("XML document"), std::string::npos) << log.Entries()[1].second;
}

TEST(LocalizationData, DictionaryPathAndGetData) {
  EXPECT_EQ(Game::Runtime::LocalizationData::dictionaryPath, "Assets/Game/BuildResources/Localization/UIdictionary.xml");
  Game::Runtime::RegisterCoreTypes();
  // GetData keeps both texts for ID 1000, so duplicates are dropped later, when the items are
  // added to the component.
  auto sections = Game::Runtime::LocalizationData::GetData(kDictionary);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1]->key, "battle");
  ASSERT_EQ(sections[1]->value.size(), 2u);
  EXPECT_EQ(sections[1]->value[1]->text, "a second text for 1000");
}

}  // namespace
