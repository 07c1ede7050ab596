#include "game/script/CryptUtility.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "engine/files/Utf8.h"
#include "game/core/BuildConfig.h"

namespace Game::Runtime {
namespace {

constexpr std::size_t kBlock = 16;
// EVP counts in int; one block is left for the padding.
constexpr std::size_t kMaxInput = static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlock;

struct State {
  // Unset: the build configuration's value.
  std::optional<std::string> netMsgPassWord;
  std::optional<std::string> abPassWord;
  std::string luaHeadName = "$_#dec#_$";
};

State& state() {
  static State s;
  return s;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text as ASCII: one "?" per character outside ASCII, and one per ill-formed
// part (where a UTF-8 decoder puts U+FFFD). Copies only when there is
// something to replace.
class AsciiText {
 public:
  explicit AsciiText(std::string_view text) : view_(text) {
    if (isAscii(text)) return;
    copy_.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
      auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        copy_.push_back(static_cast<char>(c));
        ++i;
      } else {
        copy_.push_back('?');
        i += Engine::Utf8::At(text, i).length;
      }
    }
    view_ = copy_;
  }
  AsciiText(const AsciiText&) = delete;
  AsciiText& operator=(const AsciiText&) = delete;

  const auto* data() const { return reinterpret_cast<const std::uint8_t*>(view_.data()); }
  std::size_t size() const { return view_.size(); }

 private:
  std::string copy_;
  std::string_view view_;
};

[[noreturn]] void throwOpenSsl(const std::string& what) {
  char reason[256] = "unknown error";
  if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  throw CryptError(what + ": " + reason);
}

struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;

CipherPtr fetchCipher(const char* name) {
  CipherPtr cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
  if (!cipher) throwOpenSsl(std::string("cannot fetch ") + name);
  return cipher;
}

const EVP_CIPHER* cipherFor(std::size_t keyBytes) {
  if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32)
    throw CryptError("AES key must be 16, 24 or 32 bytes, got " + std::to_string(keyBytes));
  // Fetching walks the provider tables; doing it once keeps it off every call.
  static const std::array<CipherPtr, 3> ciphers = {fetchCipher("AES-128-ECB"), fetchCipher("AES-192-ECB"),
                                                   fetchCipher("AES-256-ECB")};
  return ciphers[(keyBytes - 16) / 8].get();
}

// A thread's cipher context for one direction, so the network thread and the
// main thread never share one. It keeps the key it last set: setting a key
// costs about as much as encrypting a kilobyte, and callers nearly always come
// back with the same key. OpenSSL's padding is off and ours is used instead:
// given whole blocks, an ECB context then carries nothing from one message to
// the next and needs no reset, which would cost nearly as much again.
class KeyedContext {
 public:
  explicit KeyedContext(bool encrypt) : ctx_(EVP_CIPHER_CTX_new()), encrypt_(encrypt) {}
  ~KeyedContext() {
    OPENSSL_cleanse(key_.data(), key_.size());
    EVP_CIPHER_CTX_free(ctx_);
  }
  KeyedContext(const KeyedContext&) = delete;
  KeyedContext& operator=(const KeyedContext&) = delete;

  // The context, holding `key`.
  EVP_CIPHER_CTX* Keyed(const EVP_CIPHER* cipher, const AsciiText& key) {
    if (!ctx_) throwOpenSsl("cannot allocate a cipher context");
    if (cipher == cipher_ && std::equal(key.data(), key.data() + key.size(), key_.begin(), key_.begin() + keySize_))
      return ctx_;
    keySize_ = 0;
    // A context that already runs this cipher only needs the new key; naming the
    // cipher again would tear down and rebuild the provider's state.
    const EVP_CIPHER* change = EVP_CIPHER_CTX_get0_cipher(ctx_) == cipher ? nullptr : cipher;
    if (EVP_CipherInit_ex2(ctx_, change, key.data(), nullptr, encrypt_ ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx_, 0) != 1)
      throwOpenSsl("cannot set the AES key");
    std::copy_n(key.data(), key.size(), key_.begin());
    keySize_ = key.size();
    cipher_ = cipher;
    return ctx_;
  }

 private:
  EVP_CIPHER_CTX* ctx_;
  bool encrypt_;
  const EVP_CIPHER* cipher_ = nullptr;
  std::array<std::uint8_t, 32> key_{};
  std::size_t keySize_ = 0;
};

EVP_CIPHER_CTX* keyedContext(const EVP_CIPHER* cipher, const AsciiText& key, bool encrypt) {
  thread_local KeyedContext encryptor(true), decryptor(false);
  return (encrypt ? encryptor : decryptor).Keyed(cipher, key);
}

void checkCiphertextLength(std::size_t size) {
  if (size == 0) throw CryptError("ciphertext is empty: at least one 16-byte block expected");
  if (size % kBlock != 0)
    throw CryptError("ciphertext length " + std::to_string(size) + " is not a multiple of 16");
}

void cipherBlocks(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out, bool encrypt) {
  int written = 0;
  if (size > 0 && EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size)) != 1)
    throwOpenSsl(encrypt ? "AES encryption failed" : "AES decryption failed");
}

// Encrypts the input and its PKCS#7 padding (1 to 16 bytes, each holding their
// count); returns the bytes written.
std::size_t encryptPadded(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
  std::size_t whole = size - size % kBlock;
  std::array<std::uint8_t, kBlock> last;
  std::size_t rest = size - whole;
  std::copy_n(in + whole, rest, last.begin());
  std::fill(last.begin() + static_cast<std::ptrdiff_t>(rest), last.end(), static_cast<std::uint8_t>(kBlock - rest));
  cipherBlocks(ctx, in, whole, out, true);
  cipherBlocks(ctx, last.data(), kBlock, out + whole, true);
  return whole + kBlock;
}

// Decrypts whole blocks and returns the length without the padding.
std::size_t decryptPadded(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
  cipherBlocks(ctx, in, size, out, false);
  const std::uint8_t* last = out + size - kBlock;
  unsigned pad = last[kBlock - 1];
  // Every byte is looked at, so the time taken does not tell where the padding broke.
  unsigned bad = static_cast<unsigned>(pad == 0) | static_cast<unsigned>(pad > kBlock);
  for (std::size_t k = 0; k < kBlock; ++k) {
    unsigned inPadding = static_cast<unsigned>(kBlock - k <= pad);
    bad |= inPadding & static_cast<unsigned>(last[k] != pad);
  }
  if (bad != 0) throw CryptError("bad padding");
  return size - pad;
}

// The whole input in one pass into `out`, which has room for size + kBlock
// bytes; returns the bytes written.
std::size_t transformInto(const std::uint8_t* in, std::size_t size, std::string_view password, bool encrypt,
                          std::uint8_t* out) {
  AsciiText key(password);
  const EVP_CIPHER* cipher = cipherFor(key.size());
  if (size > kMaxInput) throw CryptError("input of " + std::to_string(size) + " bytes is too large");
  if (!encrypt) checkCiphertextLength(size);
  EVP_CIPHER_CTX* ctx = keyedContext(cipher, key, encrypt);
  return encrypt ? encryptPadded(ctx, in, size, out) : decryptPadded(ctx, in, size, out);
}

// A new array: `prefix`, then the transformed input.
Reflect::Bytes transform(const std::uint8_t* in, std::size_t size, std::string_view password, bool encrypt,
                         std::string_view prefix = {}) {
  Reflect::Bytes out(prefix.size() + size + kBlock);
  std::copy(prefix.begin(), prefix.end(), out.begin());
  out.resize(prefix.size() + transformInto(in, size, password, encrypt, out.data() + prefix.size()));
  return out;
}

std::size_t transformInto(std::span<const std::uint8_t> input, std::string_view password, bool encrypt,
                          std::span<std::uint8_t> output) {
  if (output.size() < input.size() + kBlock)
    throw CryptError("output of " + std::to_string(output.size()) + " bytes has no room for " +
                     std::to_string(input.size()) + " bytes and a block");
  return transformInto(input.data(), input.size(), password, encrypt, output.data());
}

const EVP_MD* md5() {
  struct MdFree {
    void operator()(EVP_MD* m) const { EVP_MD_free(m); }
  };
  static const std::unique_ptr<EVP_MD, MdFree> md = [] {
    std::unique_ptr<EVP_MD, MdFree> fetched(EVP_MD_fetch(nullptr, "MD5", nullptr));
    if (!fetched) throwOpenSsl("cannot fetch MD5");
    return fetched;
  }();
  return md.get();
}

bool startsWithTag(const Reflect::Bytes& bytes, std::string_view tag) {
  return bytes.size() > tag.size() &&
         std::equal(tag.begin(), tag.end(), bytes.begin(),
                    [](char t, std::uint8_t b) { return static_cast<std::uint8_t>(t) == b; });
}

}  // namespace

const std::string& CryptUtility::NetMsgPassWord() {
  const State& s = state();
  return s.netMsgPassWord ? *s.netMsgPassWord : BuildConfig::Current().NetMsgKey();
}

void CryptUtility::SetNetMsgPassWord(std::string password) { state().netMsgPassWord = std::move(password); }

const std::string& CryptUtility::ABPassWord() {
  const State& s = state();
  return s.abPassWord ? *s.abPassWord : BuildConfig::Current().ScriptKey();
}

void CryptUtility::SetABPassWord(std::string password) { state().abPassWord = std::move(password); }

const std::string& CryptUtility::LuaHeadName() { return state().luaHeadName; }

void CryptUtility::SetLuaHeadName(std::string tag) {
  if (tag.empty()) throw CryptError("LuaHeadName must not be empty");
  if (!isAscii(tag)) throw CryptError("LuaHeadName must be ASCII");
  state().luaHeadName = std::move(tag);
}

Reflect::Bytes CryptUtility::AESEncrypt(std::string_view Data, std::string_view password) {
  AsciiText data(Data);
  return transform(data.data(), data.size(), password, true);
}

Reflect::Bytes CryptUtility::AESEncrypt(const Reflect::Bytes& toEncryptArray, std::string_view password) {
  return transform(toEncryptArray.data(), toEncryptArray.size(), password, true);
}

Reflect::Bytes CryptUtility::AESDecrypt(const Reflect::Bytes& toEncryptArray, std::string_view password) {
  return transform(toEncryptArray.data(), toEncryptArray.size(), password, false);
}

std::size_t CryptUtility::AESEncrypt(std::span<const std::uint8_t> input, std::string_view password,
                                     std::span<std::uint8_t> output) {
  return transformInto(input, password, true, output);
}

std::size_t CryptUtility::AESDecrypt(std::span<const std::uint8_t> input, std::string_view password,
                                     std::span<std::uint8_t> output) {
  return transformInto(input, password, false, output);
}

std::string CryptUtility::EnMD5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, md5(), nullptr) != 1) throwOpenSsl("MD5 failed");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

Reflect::Bytes CryptUtility::EncryptLuaScripts(const Reflect::Bytes& bytes) {
  const std::string& tag = LuaHeadName();
  if (startsWithTag(bytes, tag)) return bytes;
  return transform(bytes.data(), bytes.size(), ABPassWord(), true, tag);
}

Reflect::Bytes CryptUtility::DecryptLuaScripts(const Reflect::Bytes& bytes) {
  const std::string& tag = LuaHeadName();
  if (!startsWithTag(bytes, tag)) return bytes;
  return transform(bytes.data() + tag.size(), bytes.size() - tag.size(), ABPassWord(), false);
}

void CryptUtility::Bind(Reflect::ClassBuilder<CryptUtility>& b) {
  using BytesCipher = Reflect::Bytes (*)(const Reflect::Bytes&, std::string_view);
  b.StaticProperty("NetMsgPassWord", &NetMsgPassWord, &SetNetMsgPassWord)
      .StaticProperty("ABPassWord", &ABPassWord, &SetABPassWord)
      .StaticProperty("LuaHeadName", &LuaHeadName, &SetLuaHeadName)
      .StaticMethod("AESEncrypt", static_cast<BytesCipher>(&AESEncrypt), {"toEncryptArray", "password"})
      .StaticMethod("AESDecrypt", static_cast<BytesCipher>(&AESDecrypt), {"toEncryptArray", "password"})
      .StaticMethod("EnMD5", &EnMD5, {"text"})
      .StaticMethod("EncryptLuaScripts", &EncryptLuaScripts, {"bytes"})
      .StaticMethod("DecryptLuaScripts", &DecryptLuaScripts, {"bytes"});
}

}  // namespace Game::Runtime
