/*
 * Fixes the wire format of a message frame: a four-byte big-endian body length, then the encrypted
 * text. Encoding is compared with the output of OpenSslTool as well as decoded again, so a mistake
 * made the same way in both directions still shows. Refusals pass through errorOf, which turns the
 * exception into text, and that makes the wording and the reported byte offsets part of the
 * contract. Most checks use the message key held by CryptUtility.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/net/MessageFrame.h"
#include "game/net/MessageFrameError.h"
#include "game/script/CryptUtility.h"
#include "game/script/OpenSslTool.h"
#include "game/script/TestData.h"

using Game::Runtime::CryptUtility;
using Game::Runtime::MessageFrame;
using Game::Runtime::MessageFrameError;
using GameTest::BytesOf;
using GameTest::OpenSslTool;
using Reflect::Bytes;
using testing::HasSubstr;

namespace {

const std::string& key() { return CryptUtility::NetMsgPassWord(); }

// Copies the half-open range [from, to) without a bounds check, so `to` must not exceed the size.
// With 0 and 4 it gives a frame's length field.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to) { return {bytes.begin() + from, bytes.begin() + to}; }

// Catches MessageFrameError only; another exception type escapes and fails the test. When nothing
// is thrown the result is "no error", so a missing refusal shows up as a text mismatch.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const MessageFrameError& e) {
    return e.what();
  }
  return "no error";
}

struct FrameCase {
  const char* name;
  std::string text;
  Bytes header;  // the length field, as sent
};

}  // namespace

TEST(MessageFrame, FramesAreTheBigEndianBodyLengthThenTheUtf8TextEncryptedWithTheMessageKey) {
  // Padding adds at least one byte and fills up to a multiple of 16: 2 bytes become 16 (0x10), 16
  // become 32 (0x20), 21 become 32, and 1000 become 1008 (0x3F0).
  const std::vector<FrameCase> cases = {
      {"empty object", "{}", {0x00, 0x00, 0x00, 0x10}},
      {"one full block gets a block of padding", "0123456789abcdef", {0x00, 0x00, 0x00, 0x20}},
      {"non-ASCII stays UTF-8", "{\"t\":\"h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD\"}", {0x00, 0x00, 0x00, 0x20}},
      {"a kilobyte", std::string(1000, 'x'), {0x00, 0x00, 0x03, 0xF0}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes frame = MessageFrame::Encode(c.text, key());
    // Stops here on a short frame, because the slices below would read past its end.
    ASSERT_GT(frame.size(), 4u);
    EXPECT_EQ(slice(frame, 0, 4), c.header);
    Bytes body = slice(frame, 4, frame.size());
    // A byte-for-byte comparison works only because the same text and key give the same ciphertext
    // each time.
    EXPECT_EQ(body, OpenSslTool::Enc(BytesOf(c.text), key(), false));
    EXPECT_EQ(MessageFrame::ReadLength(slice(frame, 0, 4)), static_cast<int>(body.size()));
    EXPECT_EQ(MessageFrame::DecodeBody(body, key()), c.text);
  }
  // Four length bytes plus one padded block of 16.
  EXPECT_EQ(MessageFrame::Encode("{}", key()).size(), 20u);
}

TEST(MessageFrame, OnlyPositiveMultiplesOfSixteenAreBodyLengths) {
  EXPECT_EQ(MessageFrame::ReadLength(Bytes{0x00, 0x00, 0x00, 0x30}), 48);
  // 0x7FFFFFF0 is 2147483632, the largest multiple of 16 that fits a signed 32-bit integer.
  EXPECT_EQ(MessageFrame::ReadLength(Bytes{0x7F, 0xFF, 0xFF, 0xF0}), INT_MAX - 15);
  struct Bad {
    Bytes header;
    const char* value;
  };
  // The field is read as signed, so 0xFFFFFFF0 is -16: a multiple of 16, but not positive. 15 and
  // 17 lie on either side of the smallest accepted length.
  for (const Bad& bad : {Bad{{0x00, 0x00, 0x00, 0x00}, "0"}, Bad{{0xFF, 0xFF, 0xFF, 0xF0}, "-16"},
                         Bad{{0x80, 0x00, 0x00, 0x00}, "-2147483648"}, Bad{{0x00, 0x00, 0x00, 0x0F}, "15"},
                         Bad{{0x00, 0x00, 0x00, 0x11}, "17"}}) {
    EXPECT_EQ(errorOf([&] { MessageFrame::ReadLength(bad.header); }),
              std::string("packet length ") + bad.value + " is not a positive multiple of 16");
  }
}

TEST(MessageFrame, BodiesThatDoNotDecryptOrAreNotUtf8AreRefusedWithWhatWasWrong) {
  // The body is one full block, so its size is acceptable and the refusal comes from the
  // decryption.
  Bytes underOtherKey = CryptUtility::AESEncrypt(BytesOf("{}"), GameTest::TestKey(16, 9));
  EXPECT_THAT(errorOf([&] { MessageFrame::DecodeBody(underOtherKey, key()); }),
              HasSubstr("packet body of 16 bytes does not decrypt"));

  struct Text {
    std::string bytes;
    std::size_t badAt;  // npos: valid
  };
  constexpr std::size_t valid = std::string::npos;
  // The reported offset is where the faulty sequence starts, not where the fault becomes visible.
  // In "ok \xC3\x28" that is byte 3, the lead byte, although byte 4 is the one that does not fit.
  const std::vector<Text> texts = {
      {"a\xF0\x9F\x98\x80z", valid},        // a four-byte character
      {"\x7F\xC2\x80\xEF\xBF\xBF", valid},  // the edges of the one-, two- and three-byte ranges
      {"ok \xC3\x28", 3},                   // a lead byte without its continuation
      {"\xC0\xAF", 0},                      // an overlong "/"
      {"xy\xED\xA0\x80", 2},                // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", 0},              // above U+10FFFF
      {"12345678\xE4\xBD", 8},              // cut off at the end
      {"\x80", 0},                          // a stray continuation byte
      // Long texts are checked many ASCII bytes at a time: faults inside and after such a run.
      {std::string(63, 'a') + "\x80" + std::string(10, 'b'), 63},
      {std::string(17, 'a') + "\xFF" + std::string(60, 'b'), 17},
      {std::string(130, 'a') + "\xC3\x28", 130},
      {std::string(60, 'a') + "\xC3\xA9" + std::string(70, 'b'), valid},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(testing::PrintToString(t.bytes));
    // Encrypts the raw bytes directly, which gives a body without the length field, as DecodeBody
    // expects.
    Bytes body = CryptUtility::AESEncrypt(BytesOf(t.bytes), key());
    if (t.badAt == valid) {
      EXPECT_EQ(MessageFrame::DecodeBody(body, key()), t.bytes);
    } else {
      EXPECT_EQ(
          errorOf([&] { MessageFrame::DecodeBody(body, key()); }),
          "packet text is not UTF-8 (byte " + std::to_string(t.badAt) + " of " + std::to_string(t.bytes.size()) + ")");
    }
  }
}

// The network thread decodes every body into the same string and SendMessage
// encodes every frame into the same array: what they held before never shows.
TEST(MessageFrame, ReusedBuffersHoldExactlyTheNewFrameOrText) {
  const std::string shortText = "{}", longText = std::string(300, 'y');
  Bytes frame;
  std::string text;
  // Long, short, long makes the buffers shrink and then grow. Going from 300 characters to 2 takes
  // the frame from 308 bytes to 20, where a leftover tail would show.
  for (const std::string* t : {&longText, &shortText, &longText}) {
    SCOPED_TRACE(t->size());
    MessageFrame::Encode(*t, key(), frame);
    EXPECT_EQ(frame, MessageFrame::Encode(*t, key()));
    MessageFrame::DecodeBody(slice(frame, 4, frame.size()), key(), text);
    EXPECT_EQ(text, *t);
  }
  text = "left over";
  // The overload that fills an existing string reports the same failure as the returning one, even
  // when the string is not empty.
  Bytes underOtherKey = CryptUtility::AESEncrypt(BytesOf("{}"), GameTest::TestKey(16, 9));
  EXPECT_THAT(errorOf([&] { MessageFrame::DecodeBody(underOtherKey, key(), text); }),
              HasSubstr("packet body of 16 bytes does not decrypt"));
}
