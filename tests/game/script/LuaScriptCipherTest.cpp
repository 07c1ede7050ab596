/*
 * Checks how Lua scripts are encrypted for storage: the result is a plain-text tag followed by the
 * AES ciphertext. The tag alone decides what happens next, so tagged input is not encrypted again
 * and untagged input passes decryption unchanged. Expected ciphertext comes either from the
 * openssl program, as an independent reference, or from AESEncrypt. The keys and the tag are
 * static state of CryptUtility, which the fixture and several tests change through its setters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "game/script/OpenSslTool.h"
#include "game/script/ScriptTypes.h"
#include "game/script/TestData.h"
#include "reflect/Registry.h"

namespace {

using Game::Runtime::BuildConfig;
using Game::Runtime::CryptError;
using Game::Runtime::CryptUtility;
using GameTest::BytesOf;
using GameTest::TestBytes;
using GameTest::TestKey;
using Reflect::Bytes;

// Nine characters long; the sizes and limits in the tests below follow from that.
const std::string kTag = "$_#dec#_$";

Bytes concat(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

class LuaScriptCipher : public testing::Test {
 protected:
  // Set before each test because a test may have replaced the key in the meantime.
  void SetUp() override { CryptUtility::SetABPassWord(key); }
  const std::string key = TestKey(16, 100);
};

// Padding always adds at least one byte, so empty input still yields a whole block: 9 bytes of tag
// and 16 of ciphertext make 25.
TEST_F(LuaScriptCipher, EmptyScriptBecomesTheTagAndOnePaddingBlock) {
  Bytes encrypted = CryptUtility::EncryptLuaScripts({});
  ASSERT_EQ(encrypted.size(), 25u);
  EXPECT_EQ(encrypted, concat(BytesOf(kTag), GameTest::OpenSslTool::Enc({}, key, false)));
  EXPECT_EQ(CryptUtility::DecryptLuaScripts(encrypted), Bytes{});
}

TEST_F(LuaScriptCipher, ScriptsRoundTripBehindTheTag) {
  // The lengths 16 and 4096 are whole blocks, for which padding adds a further block. The last two
  // entries look almost tagged and still have to be encrypted like other scripts.
  const Bytes scripts[] = {
      BytesOf("print('hi')"),
      BytesOf("-- \xE4\xB8\xAD\xE6\x96\x87\nreturn {}"),
      TestBytes(16, 101),
      TestBytes(4096, 102),
      BytesOf(kTag),                  // exactly the tag: too short to count as tagged
      BytesOf("$_#dec#_#return 1"),   // the tag but for its last character
  };
  for (const Bytes& script : scripts) {
    Bytes encrypted = CryptUtility::EncryptLuaScripts(script);
    EXPECT_EQ(encrypted, concat(BytesOf(kTag), CryptUtility::AESEncrypt(script, key))) << script.size();
    EXPECT_EQ(CryptUtility::DecryptLuaScripts(encrypted), script) << script.size();
  }
}

// Encrypting twice equals encrypting once. The limit lies just above the tag length: nine bytes
// equal to the tag are still encrypted, ten bytes starting with it are returned as they are.
TEST_F(LuaScriptCipher, TaggedInputIsNotEncryptedAgain) {
  Bytes encrypted = CryptUtility::EncryptLuaScripts(BytesOf("return 42"));
  EXPECT_EQ(CryptUtility::EncryptLuaScripts(encrypted), encrypted);
  // Ten bytes that start with the tag count as encrypted, whatever follows it.
  Bytes tagged = BytesOf(kTag + "x");
  EXPECT_EQ(CryptUtility::EncryptLuaScripts(tagged), tagged);
}

TEST_F(LuaScriptCipher, PlainScriptsPassDecryptionUnchanged) {
  // The scripts of 8 and 9 bytes lie just below and exactly at the tag length, where a careless
  // prefix comparison would read too far.
  const Bytes plain[] = {
      {}, BytesOf("a"), BytesOf("return 1"), BytesOf("return 1;"), BytesOf(kTag),
      BytesOf("$_#DEC#_$return 1"),  // the tag compares case by case
      TestBytes(100, 103),
  };
  for (const Bytes& script : plain) EXPECT_EQ(CryptUtility::DecryptLuaScripts(script), script) << script.size();
}

TEST_F(LuaScriptCipher, TaggedInputThatIsNoCiphertextFails) {
  // Sixteen zero bytes encrypt to two blocks, the second being pure padding. Cutting that one off
  // leaves a block that decrypts cleanly but does not end in padding.
  Bytes garbage = CryptUtility::AESEncrypt(Bytes(16, 0), key);
  garbage.resize(16);  // a block whose last plain byte is 0: never valid padding
  // The length in the message is that of the part behind the tag, 7 and not 16.
  EXPECT_THAT([&] { CryptUtility::DecryptLuaScripts(concat(BytesOf(kTag), TestBytes(7, 104))); },
              testing::ThrowsMessage<CryptError>(testing::StrEq("ciphertext length 7 is not a multiple of 16")));
  EXPECT_THAT([&] { CryptUtility::DecryptLuaScripts(concat(BytesOf(kTag), garbage)); },
              testing::ThrowsMessage<CryptError>(testing::StrEq("bad padding")));
}

TEST_F(LuaScriptCipher, TheKeyIsReadAtEveryCall) {
  const Bytes script = BytesOf("return 'keys'");
  Bytes first = CryptUtility::EncryptLuaScripts(script);
  // A key of another length also changes the AES variant: 24 bytes select AES-192 where the
  // fixture's 16 select AES-128.
  const std::string other = TestKey(24, 105);
  CryptUtility::SetABPassWord(other);
  Bytes second = CryptUtility::EncryptLuaScripts(script);
  EXPECT_EQ(second, concat(BytesOf(kTag), GameTest::OpenSslTool::Enc(script, other, false)));
  EXPECT_NE(first, second);
  EXPECT_EQ(CryptUtility::DecryptLuaScripts(second), script);
}

// Only the current tag is recognised. After the change, a script written with the former tag
// counts as plain and comes back undecrypted, tag included.
TEST_F(LuaScriptCipher, AReplacedTagIsWrittenAndRecognised) {
  Bytes oldStyle = CryptUtility::EncryptLuaScripts(BytesOf("return 1"));
  CryptUtility::SetLuaHeadName("#LUA#");
  Bytes encrypted = CryptUtility::EncryptLuaScripts(BytesOf("return 1"));
  EXPECT_EQ(encrypted, concat(BytesOf("#LUA#"), CryptUtility::AESEncrypt(BytesOf("return 1"), key)));
  EXPECT_EQ(CryptUtility::DecryptLuaScripts(encrypted), BytesOf("return 1"));
  EXPECT_EQ(CryptUtility::DecryptLuaScripts(oldStyle), oldStyle);
}

TEST(CryptUtilityTag, EmptyOrNonAsciiTagsAreRefused) {
  EXPECT_THROW(CryptUtility::SetLuaHeadName(""), CryptError);
  EXPECT_THROW(CryptUtility::SetLuaHeadName("#\xC3\xA9#"), CryptError);
  // A refused value leaves the tag as it was.
  EXPECT_EQ(CryptUtility::LuaHeadName(), kTag);
}

// The first three checks hold only while no setter has been called in the process. The last one
// shows that the two keys are independent: replacing the network key leaves the script key alone.
TEST(CryptUtilityKeys, StartAsTheBuildConfiguration) {
  EXPECT_EQ(CryptUtility::NetMsgPassWord(), BuildConfig::Current().NetMsgKey());
  EXPECT_EQ(CryptUtility::ABPassWord(), BuildConfig::Current().ScriptKey());
  EXPECT_EQ(CryptUtility::LuaHeadName(), kTag);
  const std::string replaced = TestKey(16, 106);
  CryptUtility::SetNetMsgPassWord(replaced);
  EXPECT_EQ(CryptUtility::NetMsgPassWord(), replaced);
  EXPECT_EQ(CryptUtility::ABPassWord(), BuildConfig::Current().ScriptKey());
}

TEST(CryptUtilityScripts, SeeTheByteFormsAndReadWriteProperties) {
  Game::Runtime::RegisterScriptTypes();
  const Reflect::TypeInfo* type = Reflect::Registry::Find("Game.Runtime.CryptUtility");
  ASSERT_NE(type, nullptr);

  const std::string key = TestKey(16, 107);
  const Reflect::TypeInfo::Field* password = type->FindField("NetMsgPassWord");
  ASSERT_NE(password, nullptr);
  ASSERT_TRUE(password->set);
  // The properties are static, so there is no target object and null is passed in its place.
  password->set(nullptr, Reflect::Variant(key));
  EXPECT_EQ(CryptUtility::NetMsgPassWord(), key);
  EXPECT_EQ(password->get(nullptr), Reflect::Variant(key));

  // A Lua string carries any bytes, NUL included.
  const std::string lua("a\0b\xFF", 4);
  const Reflect::TypeInfo::Method* encrypt = type->FindMethod("AESEncrypt");
  ASSERT_NE(encrypt, nullptr);
  // With exactly one overload, scripts have no choice to make between string and byte forms, and
  // index 0 below is certain to be it.
  ASSERT_EQ(encrypt->overloads.size(), 1u);
  const Reflect::Variant args[] = {Reflect::Variant(lua), Reflect::Variant(key)};
  Reflect::Variant result = encrypt->overloads[0].invoke(nullptr, args);
  EXPECT_EQ(BytesOf(result.AsString()), CryptUtility::AESEncrypt(BytesOf(lua), key));

  const Reflect::TypeInfo::Field* tag = type->FindField("LuaHeadName");
  ASSERT_NE(tag, nullptr);
  // The setter's exception reaches the caller with its own type, not wrapped by the reflection
  // layer.
  EXPECT_THROW(tag->set(nullptr, Reflect::Variant("")), CryptError);
  EXPECT_NE(type->FindField("ABPassWord"), nullptr);
  for (const char* name : {"AESDecrypt", "EnMD5", "EncryptLuaScripts", "DecryptLuaScripts"})
    EXPECT_NE(type->FindMethod(name), nullptr) << name;
}

}  // namespace
