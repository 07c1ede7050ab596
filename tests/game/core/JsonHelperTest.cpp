/*
 * Checks JsonHelper's conversion between JSON text and reflected records, first directly and then
 * through Framework::JsonUtility. The fixture registers two small record types, whose bound fields
 * decide which keys are read and written. ToObject returns a Variant holding the new object, which
 * the tests cast back to the record type; ToJson takes such a Variant and gives text. The error
 * tests pin both the exception type and the wording, since the message names the field at fault.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineTypes.h"
#include "engine/math/Vector3.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/json/JsonUtility.h"
#include "game/core/CoreTypes.h"
#include "game/core/JsonHelper.h"
#include "reflect/FieldError.h"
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
  // The order of the Field calls is the order of the keys in the text that ToJson is expected to
  // write.
  static void Bind(Reflect::ClassBuilder<VersionReply>& b) {
    b.Field("ForceUpdateApp", &VersionReply::ForceUpdateApp)
        .Field("LatestAppVersion", &VersionReply::LatestAppVersion)
        .Field("InternalResourceVersion", &VersionReply::InternalResourceVersion)
        .Field("WhiteList", &VersionReply::WhiteList);
  }
};

// A record with a value field, which JSON holds as an object of the value's fields.
struct Waypoint : Reflect::RefCounted {
  REFLECT_CLASS(Waypoint, Reflect::RefCounted)

 public:
  std::string label;
  // Deliberately not zero, so that a partly filled value shows whether the missing parts come from
  // this default or from Vector3's own constructor.
  Engine::Vector3 at{7, 8, 9};
  static void Bind(Reflect::ClassBuilder<Waypoint>& b) { b.Field("label", &Waypoint::label).Field("at", &Waypoint::at); }
};

class JsonHelperTest : public testing::Test {
 protected:
  // The two names given to Register join into the full name, such as Test.VersionReply, that the
  // error messages quote. Waypoint has a Vector3 field, and the engine types are registered ahead
  // of it.
  void SetUp() override {
    Game::Runtime::RegisterCoreTypes();
    Reflect::Registry::Register<VersionReply>("Test", "VersionReply");
    Engine::RegisterTypes();
    Reflect::Registry::Register<Waypoint>("Test", "Waypoint");
  }
  JsonHelper helper;
};

// The key Extra matches no field and is passed over without an error.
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

// Covers text that is cut off, valid JSON of the wrong shape, and a value of the wrong type. Each
// has its own exception or message, so a caller can tell bad syntax from bad content.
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
  // A plain map needs no registered type and is written as an object directly.
  EXPECT_EQ(helper.ToJson(Reflect::Variant(Reflect::VariantMap{{"n", 1}})), R"({"n":1})");
}

// 1e30 and a fraction check that floats survive the trip through text exactly: the value must
// compare equal, and writing it again must give the same text.
TEST_F(JsonHelperTest, AValueFieldWritesItsFieldsAndReadsThemBack) {
  auto point = Reflect::MakeRef<Waypoint>();
  point->at = Engine::Vector3(1.5f, -2, 1e30f);
  std::string text = helper.ToJson(Reflect::Variant::FromObject(point.Get()));
  Reflect::Variant read = helper.ToObject(Waypoint::StaticType(), text);
  auto* back = dynamic_cast<Waypoint*>(read.AsObject());
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->at, point->at);
  EXPECT_EQ(helper.ToJson(read), text);

  // Keys left out keep what the value's own constructor gives them.
  read = helper.ToObject(Waypoint::StaticType(), R"({"at":{"y":4}})");
  // With only y given the result is (0, 4, 0), not (7, 4, 9): the value is built anew and then
  // filled, and the record's own default is not merged in.
  EXPECT_EQ(dynamic_cast<Waypoint*>(read.AsObject())->at, Engine::Vector3(0, 4, 0));

  struct Bad {
    const char* text;
    const char* message;
  };
  // The path in the message leads through the record field to the part inside it. 1e39 is valid
  // JSON but lies beyond the largest float, about 3.4e38, so it has to be refused; only the start
  // of that message is pinned.
  for (const Bad& bad : {Bad{R"({"at":{"x":"far"}})", "field 'at.x': float expected, got string"},
                         Bad{R"({"at":{"magnitude":1}})", "field 'at.magnitude': read-only"},
                         Bad{R"({"at":{"z":1e39}})", "field 'at.z': "}}) {
    try {
      helper.ToObject(Waypoint::StaticType(), bad.text);
      ADD_FAILURE() << "accepted: " << bad.text;
    } catch (const Reflect::FieldError& e) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind(bad.message, 0), 0u) << e.what();
    }
  }
}

// The overload that takes a std::type_info always ends in logic_error, even for a registered
// record type and valid text.
TEST_F(JsonHelperTest, TheTypeTakingFormIsNotSupported) {
  try {
    helper.ToObject(typeid(VersionReply), "{}");
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
  }
}

TEST_F(JsonHelperTest, CarriesTheFrameworkJsonConversion) {
  // The helper is held by JsonUtility for the whole program, so the last line of the test clears
  // it again.
  Framework::JsonUtility::SetJsonHelper(std::make_shared<JsonHelper>());
  Reflect::Ref<VersionReply> reply = Framework::JsonUtility::ToObject<VersionReply>(R"({"LatestAppVersion":"3.1"})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->LatestAppVersion, "3.1");
  EXPECT_EQ(Framework::JsonUtility::ToJson(Reflect::Variant::FromObject(reply.Get())),
            R"({"ForceUpdateApp":false,"LatestAppVersion":"3.1","InternalResourceVersion":0,"WhiteList":[]})");
  // Through JsonUtility the unsupported form is expected to surface as a GameFrameworkException,
  // not as the helper's own logic_error.
  EXPECT_THROW(Framework::JsonUtility::ToObject(typeid(int), "1"), Framework::GameFrameworkException);
  Framework::JsonUtility::SetJsonHelper(nullptr);
}

}  // namespace
