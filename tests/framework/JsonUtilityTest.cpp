/*
 * Exercises JSON conversion through a replaceable helper, both the successful round trip and the
 * way failures come back as a GameFrameworkException that quotes the helper's own message. The
 * test helper creates records from their registered type, so the fixture registers the types
 * before each test. The installed helper is static state shared by the tests, which is why the
 * fixture takes it out again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/FrameworkTypes.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/json/JsonUtility.h"
#include "reflect/Json.h"
#include "reflect/RecordMapper.h"
#include "reflect/Registry.h"

namespace {

struct VersionInfo : Reflect::RefCounted {
  REFLECT_CLASS(VersionInfo, Reflect::RefCounted)

 public:
  std::string ApplicableGameVersion;
  int InternalResourceVersion = 0;
  static void Bind(Reflect::ClassBuilder<VersionInfo>& b) {
    b.Field("ApplicableGameVersion", &VersionInfo::ApplicableGameVersion)
        .Field("InternalResourceVersion", &VersionInfo::InternalResourceVersion);
  }
};

struct Other : Reflect::RefCounted {
  REFLECT_CLASS(Other, Reflect::RefCounted)

 public:
  static void Bind(Reflect::ClassBuilder<Other>&) {}
};

// A helper as the program writes one: records through the class registry, the
// Type-taking form refused.
class RecordJsonHelper : public Framework::IJsonHelper {
 public:
  std::string ToJson(const Reflect::Variant& obj) override { return Reflect::Json::Write(obj); }
  Reflect::Variant ToObject(const Reflect::TypeInfo& recordType, std::string_view json) override {
    // When answerWith is set it replaces the requested type both here and in the mapping below, so
    // the caller gets a well-formed record of a type it did not ask for.
    Reflect::Object* record = (answerWith ? answerWith : &recordType)->Create();
    // Made before Parse and Assign run, since either can throw and the new record should not hang
    // on a bare pointer at that moment.
    Reflect::Variant held = Reflect::Variant::FromObject(record);
    Reflect::RecordMapper::Assign(*(answerWith ? answerWith : &recordType), record, Reflect::Json::Parse(json));
    return held;
  }
  std::any ToObject(const std::type_info&, std::string_view) override {
    // The text is the signature of this form, so the test can recognise it inside the wrapped
    // message.
    throw std::logic_error("ToObject(Type objectType, string json)");
  }
  // Not owned; null means the requested type is used.
  const Reflect::TypeInfo* answerWith = nullptr;
};

class FrameworkJsonUtility : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<VersionInfo>("Test", "VersionInfo");
    Reflect::Registry::Register<Other>("Test", "Other");
  }
  void TearDown() override { Framework::JsonUtility::SetJsonHelper(nullptr); }
};

// Turns the outcome into a string that can be compared directly. If nothing is thrown the fixed
// sentence comes back and shows up in the failed comparison; an exception of another type passes
// through.
std::string failure(const std::function<void()>& act) {
  try {
    act();
  } catch (const Framework::GameFrameworkException& e) {
    return e.what();
  }
  return "no GameFrameworkException";
}

}  // namespace

TEST_F(FrameworkJsonUtility, ConvertsThroughTheInstalledHelper) {
  Framework::JsonUtility::SetJsonHelper(std::make_shared<RecordJsonHelper>());

  Reflect::Ref<VersionInfo> info = Framework::JsonUtility::ToObject<VersionInfo>(
      R"({"ApplicableGameVersion":"1.0.3","InternalResourceVersion":12,"Extra":true})");

  ASSERT_TRUE(info);
  EXPECT_EQ(info->ApplicableGameVersion, "1.0.3");
  EXPECT_EQ(info->InternalResourceVersion, 12);
  // "Extra" has no bound field and is gone from the output, while the two bound fields come out in
  // the order Bind lists them.
  EXPECT_EQ(Framework::JsonUtility::ToJson(Reflect::Variant::FromObject(info.Get())),
            R"({"ApplicableGameVersion":"1.0.3","InternalResourceVersion":12})");
}

TEST_F(FrameworkJsonUtility, FailuresBecomeFrameworkErrorsWithTheHelpersMessage) {
  // Has to run before SetJsonHelper, because it checks the message given when no helper is
  // installed.
  EXPECT_EQ(failure([] { Framework::JsonUtility::ToJson(1); }), "JSON helper is invalid.");

  auto helper = std::make_shared<RecordJsonHelper>();
  Framework::JsonUtility::SetJsonHelper(helper);
  EXPECT_EQ(failure([] { Framework::JsonUtility::ToObject(typeid(int), "1"); }),
            "Can not convert to object with exception 'ToObject(Type objectType, string json)'.");
  EXPECT_EQ(failure([] { Framework::JsonUtility::ToObject<VersionInfo>("{\"InternalResourceVersion\":\"x\"}"); }),
            "Can not convert to object with exception 'field 'InternalResourceVersion': int expected, got string'.");

  helper->answerWith = &Other::StaticType();
  // An empty object has no field that could fail to map, so the type of the returned record is the
  // only thing left to complain about.
  std::string wrong = failure([] { Framework::JsonUtility::ToObject<VersionInfo>("{}"); });
  EXPECT_NE(wrong.find("JSON helper returned the wrong object: Test.VersionInfo expected, got Test.Other"),
            std::string::npos)
      << wrong;
}
