#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/error/GameFrameworkException.h"
#include "framework/json/JsonUtility.h"
#include "game/core/CoreTypes.h"
#include "game/core/JsonHelper.h"
#include "reflect/JsonError.h"

namespace {

using Game::Runtime::JsonHelper;

// Shaped like the version server's reply.
struct VersionReply : Reflect::RefCounted {
  REFLECT_CLASS(VersionReply, Reflect::RefCounted)

 public:
  bool ForceUpdateApp = false;
  std::string LatestAppVersion;
  int InternalResourceVersion = 0;
  std::vector<std::string> WhiteList;
  static void Bind(Reflect::ClassBuilder<VersionReply>& b) {
    b.Field("ForceUpdateApp", &VersionReply::ForceUpdateApp)
        .Field("LatestAppVersion", &VersionReply::LatestAppVersion)
        .Field("InternalResourceVersion", &VersionReply::InternalResourceVersion)
        .Field("WhiteList", &VersionReply::WhiteList);
  }
};

class JsonHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterCoreTypes();
    Reflect::Registry::Register<VersionReply>("Test", "VersionReply");
  }
  JsonHelper helper;
};

TEST_F(JsonHelperTest, ToObjectFillsTheFieldsNamedByTheKeys) {
  Reflect::Variant v = helper.ToObject(
      VersionReply::StaticType(),
      R"({"ForceUpdateApp":true,"LatestAppVersion":"1.0.4","InternalResourceVersion":12,"WhiteList":["a","b"],"Extra":1})");
  auto* reply = dynamic_cast<VersionReply*>(v.AsObject());
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(reply->ForceUpdateApp);
  EXPECT_EQ(reply->LatestAppVersion, "1.0.4");
  EXPECT_EQ(reply->InternalResourceVersion, 12);
  EXPECT_EQ(reply->WhiteList, (std::vector<std::string>{"a", "b"}));
}

TEST_F(JsonHelperTest, ToObjectKeepsDefaultsForMissingKeys) {
  Reflect::Variant v = helper.ToObject(VersionReply::StaticType(), R"({"LatestAppVersion":"2.0"})");
  auto* reply = dynamic_cast<VersionReply*>(v.AsObject());
  ASSERT_NE(reply, nullptr);
  EXPECT_FALSE(reply->ForceUpdateApp);
  EXPECT_EQ(reply->InternalResourceVersion, 0);
}

TEST_F(JsonHelperTest, ToObjectErrorsNameTheFault) {
  EXPECT_THROW(helper.ToObject(VersionReply::StaticType(), "{\"ForceUpdateApp\":"), Reflect::JsonError);
  try {
    helper.ToObject(VersionReply::StaticType(), "[1,2]");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ToObject: a JSON object expected for Test.VersionReply, got list");
  }
  try {
    helper.ToObject(VersionReply::StaticType(), R"({"InternalResourceVersion":"twelve"})");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "field 'InternalResourceVersion': int expected, got string");
  }
  // A registered class that is not a record cannot come from JSON.
  EXPECT_THROW(helper.ToObject(JsonHelper::StaticType(), "{}"), std::invalid_argument);
}

TEST_F(JsonHelperTest, ToJsonWritesTheRecordFields) {
  auto reply = Reflect::MakeRef<VersionReply>();
  reply->LatestAppVersion = "1.0.3";
  reply->WhiteList = {"x"};
  EXPECT_EQ(helper.ToJson(Reflect::Variant::FromObject(reply.Get())),
            R"({"ForceUpdateApp":false,"LatestAppVersion":"1.0.3","InternalResourceVersion":0,"WhiteList":["x"]})");
  EXPECT_EQ(helper.ToJson(Reflect::Variant(Reflect::VariantMap{{"n", 1}})), R"({"n":1})");
}

TEST_F(JsonHelperTest, TheTypeTakingFormIsNotSupported) {
  try {
    helper.ToObject(typeid(VersionReply), "{}");
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
  }
}

TEST_F(JsonHelperTest, CarriesTheFrameworkJsonConversion) {
  Framework::JsonUtility::SetJsonHelper(std::make_shared<JsonHelper>());
  Reflect::Ref<VersionReply> reply = Framework::JsonUtility::ToObject<VersionReply>(R"({"LatestAppVersion":"3.1"})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->LatestAppVersion, "3.1");
  EXPECT_EQ(Framework::JsonUtility::ToJson(Reflect::Variant::FromObject(reply.Get())),
            R"({"ForceUpdateApp":false,"LatestAppVersion":"3.1","InternalResourceVersion":0,"WhiteList":[]})");
  EXPECT_THROW(Framework::JsonUtility::ToObject(typeid(int), "1"), Framework::GameFrameworkException);
  Framework::JsonUtility::SetJsonHelper(nullptr);
}

}  // namespace
