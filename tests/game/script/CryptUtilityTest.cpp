/*
 * Checks the AES and MD5 helpers against OpenSslTool as a reference, then their own rules on text
 * conversion, padding, key sizes, buffers and threads. Padding adds 1 to 16 bytes, so 16 plain
 * bytes become 32 encrypted ones. Several tests use this: they encrypt one full block and keep the
 * first 16 bytes, which gives a ciphertext whose last block decrypts to bytes of their choice.
 */
#include "game/script/CryptUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <span>
#include <thread>
#include <vector>

#include "game/script/OpenSslTool.h"
#include "game/script/TestData.h"

namespace {

using Game::Runtime::CryptError;
using Game::Runtime::CryptUtility;
using GameTest::BytesOf;
using GameTest::OpenSslTool;
using GameTest::TestBytes;
using GameTest::TestKey;
using Reflect::Bytes;

// The sizes lie on and around the 16-byte block edge, where the padding changes: 15 bytes get one
// byte of it, 16 get a whole block, 17 get fifteen.
TEST(CryptUtilityAes, MatchesTheOpenSslToolBothWays) {
  struct Input {
    const char* name;
    Bytes bytes;
  };
  Bytes allByteValues(256);
  for (int i = 0; i < 256; ++i) allByteValues[i] = static_cast<std::uint8_t>(255 - i);
  const Input inputs[] = {
      {"empty", {}},
      {"15 bytes", TestBytes(15, 1)},
      {"16 bytes", TestBytes(16, 2)},
      {"17 bytes", TestBytes(17, 3)},
      {"4096 bytes", TestBytes(4096, 4)},
      {"every byte value", allByteValues},
  };
  for (std::size_t keySize : {16, 24, 32}) {
    const std::string key = TestKey(keySize, static_cast<unsigned>(keySize));
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(in.name) + ", " + std::to_string(keySize) + "-byte key");
      Bytes ours = CryptUtility::AESEncrypt(in.bytes, key);
      // Comparing both directions with the tool matters, since a round trip alone would also pass
      // if both of our own directions shared the same mistake.
      EXPECT_EQ(ours, OpenSslTool::Enc(in.bytes, key, false));
      EXPECT_EQ(OpenSslTool::Enc(ours, key, true), in.bytes);
      EXPECT_EQ(CryptUtility::AESDecrypt(ours, key), in.bytes);
    }
  }
}

// The converted text is not visible from outside, so each case compares ciphertexts: under one
// key, equal output means that the text became exactly the ASCII form given.
TEST(CryptUtilityAes, TextCharactersOutsideAsciiBecomeQuestionMarks) {
  const std::string key = TestKey(16, 7);
  struct Case {
    std::string text, ascii;
  };
  // Some literals are split after an escape because a following hex digit would be read as part of
  // it: "\xFF" "b" keeps the b a letter.
  const Case cases[] = {
      {"return 1", "return 1"},
      {"h\xC3\xA9llo", "h?llo"},                    // é: two bytes, one character
      {"\xE4\xB8\xAD\xE6\x96\x87", "??"},           // 中文
      {"\xF0\x9F\x98\x80!", "?!"},                  // one character beyond 16 bits
      {"a\xFF" "b", "a?b"},                         // a byte that starts no character
      // Ill-formed UTF-8: one "?" where a decoder puts one U+FFFD.
      {"\xC0\x80" "a", "??a"},                       // an overlong NUL: two stray bytes
      {"\xED\xA0\x80" "a", "???a"},                  // an encoded surrogate is no character
      {"\xE6\x96" "a", "?a"},                        // a character cut short
      {"a\xF0\x9F\x98", "a?"},                       // cut short at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(CryptUtility::AESEncrypt(std::string_view(c.text), key), CryptUtility::AESEncrypt(BytesOf(c.ascii), key))
        << c.ascii;
}

TEST(CryptUtilityAes, KeyCharactersOutsideAsciiBecomeQuestionMarks) {
  const Bytes data = TestBytes(40, 8);
  const std::string tail = TestKey(15, 9);
  // Sixteen characters in seventeen bytes: the key is sixteen bytes once converted.
  EXPECT_EQ(CryptUtility::AESEncrypt(data, "\xC3\xA9" + tail), CryptUtility::AESEncrypt(data, "?" + tail));
  // One two-byte character and fourteen more make sixteen raw bytes but fifteen converted ones.
  // The refusal shows that the length is counted after the conversion.
  EXPECT_THAT([&] { CryptUtility::AESEncrypt(data, "\xC3\xA9" + tail.substr(1)); },
              testing::ThrowsMessage<CryptError>(testing::StrEq("AES key must be 16, 24 or 32 bytes, got 15")));
}

TEST(CryptUtilityAes, BadInputFailsNamingTheFault) {
  const std::string key = TestKey(16, 10);
  // The first block of sixteen zero bytes decrypts to a last byte of 0, which no padding ends with.
  const Bytes zeros(16, 0);
  // Sixteen bytes encrypt to two blocks, the second being padding alone; cutting it off leaves the
  // block of zeros as the end.
  Bytes badPadding = CryptUtility::AESEncrypt(zeros, key);
  badPadding.resize(16);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // The messages are matched whole, numbers included. The 33-byte key comes with a ciphertext that
  // is badly padded too, and the complaint is about the key, so the key size is checked first.
  const Case cases[] = {
      {"17 bytes", [&] { CryptUtility::AESDecrypt(TestBytes(17, 11), key); },
       "ciphertext length 17 is not a multiple of 16"},
      {"31 bytes", [&] { CryptUtility::AESDecrypt(TestBytes(31, 11), key); },
       "ciphertext length 31 is not a multiple of 16"},
      {"empty", [&] { CryptUtility::AESDecrypt({}, key); }, "ciphertext is empty: at least one 16-byte block expected"},
      {"bad padding", [&] { CryptUtility::AESDecrypt(badPadding, key); }, "bad padding"},
      {"5-byte key", [&] { CryptUtility::AESEncrypt(zeros, "short"); }, "AES key must be 16, 24 or 32 bytes, got 5"},
      {"empty key", [&] { CryptUtility::AESEncrypt(std::string_view("text"), ""); },
       "AES key must be 16, 24 or 32 bytes, got 0"},
      {"33-byte key", [&] { CryptUtility::AESDecrypt(badPadding, TestKey(33, 12)); },
       "AES key must be 16, 24 or 32 bytes, got 33"},
  };
  for (const Case& c : cases)
    EXPECT_THAT(c.call, testing::ThrowsMessage<CryptError>(testing::StrEq(c.message))) << c.name;
}

TEST(CryptUtilityAes, ThePaddingIsCheckedByteForByte) {
  const std::string key = TestKey(16, 23);
  // A ciphertext whose last block decrypts to `block`: its first block alone.
  auto endingIn = [&](const Bytes& block) {
    // The block must be 16 bytes long, so that its padding falls entirely into the second block,
    // which is then cut off.
    Bytes sealed = CryptUtility::AESEncrypt(block, key);
    sealed.resize(16);
    return sealed;
  };
  auto block = [](std::initializer_list<std::uint8_t> tail) {
    // The filler 'x' is 120, far above 16, so it cannot pass for a padding byte.
    Bytes b(16, 'x');
    std::copy(tail.begin(), tail.end(), b.end() - static_cast<std::ptrdiff_t>(tail.size()));
    return b;
  };
  Bytes sixteenSixteens(16, 16), fifteenThenSixteens(16, 16);
  fifteenThenSixteens[0] = 15;
  struct Case {
    const char* name;
    Bytes last;
    int kept;  // plain bytes left, or -1 for bad padding
  };
  // The last byte says how many bytes of that same value must end the block. With 4, 3, 3 it asks
  // for three 3s, but the third from the end is 4. 17 and 255 are more than a block can hold,
  // while a full block of 16s is valid and leaves nothing.
  const Case cases[] = {
      {"one byte of 1", block({1}), 15},
      {"three bytes of 3", block({3, 3, 3}), 13},
      {"a whole block of 16", sixteenSixteens, 0},
      {"17", block({17}), -1},
      {"255", block({255}), -1},
      {"2 after a 5", block({5, 2}), -1},
      {"3 after 3 and 4", block({4, 3, 3}), -1},
      {"16 with a 15 first", fifteenThenSixteens, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.kept < 0) {
      EXPECT_THAT([&] { CryptUtility::AESDecrypt(endingIn(c.last), key); },
                  testing::ThrowsMessage<CryptError>(testing::StrEq("bad padding")));
    } else {
      EXPECT_EQ(CryptUtility::AESDecrypt(endingIn(c.last), key), Bytes(c.last.begin(), c.last.begin() + c.kept));
    }
  }
}

TEST(CryptUtilityAes, EachCallStartsFreshAfterAFailureOrAnotherKeySize) {
  // The sizes run 16, 32, 24 and in the second round back to 16, so the key size changes both
  // upward and downward between calls.
  const std::string keys[] = {TestKey(16, 13), TestKey(32, 14), TestKey(24, 15)};
  const Bytes plain = TestBytes(100, 16);
  Bytes truncated = CryptUtility::AESEncrypt(Bytes(16, 0), keys[0]);
  truncated.resize(16);
  for (int round = 0; round < 2; ++round)
    for (const std::string& key : keys) {
      // Made under the first key. Under the other two it decrypts to different bytes, which for
      // these fixed keys must fail the padding check as well.
      EXPECT_THROW(CryptUtility::AESDecrypt(truncated, key), CryptError);
      Bytes cipher = CryptUtility::AESEncrypt(plain, key);
      EXPECT_EQ(cipher, GameTest::OpenSslTool::Enc(plain, key, false)) << key.size();
      EXPECT_EQ(CryptUtility::AESDecrypt(cipher, key), plain) << key.size();
    }
}

TEST(CryptUtilityAes, AKeyReplacedByOneOfTheSameSizeTakesEffectAtTheNextCall) {
  // The last key set stays in the thread's context; keys differing in their last
  // byte only must not be taken for it.
  std::string first = TestKey(16, 17), second = first;
  // Flips the lowest bit of the last byte, the smallest difference two keys of one size can have.
  second.back() = static_cast<char>(second.back() ^ 1);
  const Bytes plain = TestBytes(64, 18);
  // The order covers a change of key, the same key twice running, and a change back.
  for (const std::string* key : {&first, &second, &second, &first}) {
    Bytes cipher = CryptUtility::AESEncrypt(plain, *key);
    EXPECT_EQ(cipher, OpenSslTool::Enc(plain, *key, false)) << (key == &first ? "first" : "second");
    EXPECT_EQ(CryptUtility::AESDecrypt(cipher, *key), plain);
  }
  Bytes underFirst = CryptUtility::AESEncrypt(plain, first);
  EXPECT_NE(CryptUtility::AESEncrypt(plain, second), underFirst);
  // Stays empty if the decryption throws, so the comparison with the 64-byte plain text holds for
  // that outcome too.
  Bytes opened;
  try {
    opened = CryptUtility::AESDecrypt(underFirst, second);
  } catch (const CryptError&) {
    // Bad padding is one outcome of the wrong key; the plain text is never the other.
  }
  EXPECT_NE(opened, plain);
}

TEST(CryptUtilityAes, IntoACallersBufferGivesTheSameBytes) {
  const std::string key = TestKey(16, 19);
  for (std::size_t size : {0, 15, 16, 4096}) {
    SCOPED_TRACE(size);
    const Bytes plain = TestBytes(size, 20);
    const Bytes expected = CryptUtility::AESEncrypt(plain, key);
    // The buffer needs 16 bytes more than the input. The call returns the number of bytes written,
    // and the resize cuts off the filler: for 15 bytes the buffer is 31 and 16 remain.
    Bytes sealed(size + 16, 0xEE);
    sealed.resize(CryptUtility::AESEncrypt(std::span<const std::uint8_t>(plain), key, std::span(sealed)));
    EXPECT_EQ(sealed, expected);
    // Decryption asks for the extra block as well, though its result is shorter than its input: 16
    // sealed bytes need a buffer of 32 and may give back 15.
    Bytes opened(sealed.size() + 16, 0xEE);
    opened.resize(CryptUtility::AESDecrypt(std::span<const std::uint8_t>(sealed), key, std::span(opened)));
    EXPECT_EQ(opened, plain);
  }
}

TEST(CryptUtilityAes, ACallersBufferWithoutRoomForABlockMoreIsRefused) {
  const std::string key = TestKey(16, 21);
  const Bytes plain = TestBytes(32, 22);
  const Bytes sealed = CryptUtility::AESEncrypt(plain, key);
  // One byte short of 32 + 16 = 48.
  Bytes room(47);
  EXPECT_THAT([&] { CryptUtility::AESEncrypt(std::span<const std::uint8_t>(plain), key, std::span(room)); },
              testing::ThrowsMessage<CryptError>(testing::StrEq("output of 47 bytes has no room for 32 bytes and a block")));
  // 48 + 15 = 63, one short of the 64 required, although the plain text would take just 32.
  room.resize(sealed.size() + 15);
  EXPECT_THAT([&] { CryptUtility::AESDecrypt(std::span<const std::uint8_t>(sealed), key, std::span(room)); },
              testing::ThrowsMessage<CryptError>(testing::StrEq("output of 63 bytes has no room for 48 bytes and a block")));
}

TEST(CryptUtilityAes, ThreadsWithTheirOwnKeysDoNotDisturbEachOther) {
  struct Job {
    std::string key;
    Bytes plain, cipher;
  };
  std::vector<Job> jobs;
  for (unsigned i = 0; i < 6; ++i) {
    // Key sizes go round 16, 24, 32, so neighbouring threads differ in key size as well as in key
    // and data length: job 4 has a 24-byte key and 2200 bytes.
    Job job{TestKey(16 + 8 * (i % 3), 20 + i), TestBytes(1000 + 300 * i, 30 + i), {}};
    // The expected ciphertexts are made on this thread before the others start.
    job.cipher = CryptUtility::AESEncrypt(job.plain, job.key);
    jobs.push_back(std::move(job));
  }
  // One slot per thread, so the counting needs no lock; the slots are read after all threads are
  // joined.
  std::vector<int> mismatches(jobs.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < jobs.size(); ++t)
    threads.emplace_back([&, t] {
      const Job& job = jobs[t];
      for (int round = 0; round < 300; ++round)
        if (CryptUtility::AESEncrypt(job.plain, job.key) != job.cipher ||
            CryptUtility::AESDecrypt(job.cipher, job.key) != job.plain)
          ++mismatches[t];
    });
  for (std::thread& t : threads) t.join();
  EXPECT_THAT(mismatches, testing::Each(0));
}

TEST(CryptUtilityMd5, IsTheUpperCaseDigestOfTheUtf8Text) {
  // The last text has characters of three, two and four bytes. They are hashed as they stand,
  // unlike text for AES, where such characters become question marks.
  for (std::string text : {"", "user42", "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9 \xF0\x9F\x98\x80"}) {
    std::string expected = OpenSslTool::Md5(text);
    // The reference digest is brought to upper case first; the pattern then also fixes the length
    // at 32 digits, so a lost leading zero would fail.
    std::transform(expected.begin(), expected.end(), expected.begin(), [](char c) { return std::toupper(c); });
    EXPECT_THAT(CryptUtility::EnMD5(text), testing::AllOf(testing::MatchesRegex("[0-9A-F]{32}"), testing::Eq(expected)))
        << text;
  }
}

}  // namespace
