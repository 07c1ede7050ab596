// The version server's reply as the client reads it: the envelope text mapped
// to its record with JsonHelper.ToObject, and the record inside it: bytes
// decrypted under the version reply key, then mapped the same way. The input
// is the envelope text, a NUL byte, then the record. The record travels both
// as given (ciphertext from a hostile server) and as plain text encrypted
// first, so the mapping sees every text.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "game/ClientLayers.h"
#include "game/core/BuildConfig.h"
#include "game/core/JsonHelper.h"
#include "game/script/CryptUtility.h"
#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"
#include "reflect/JsonError.h"
#include "reflect/Registry.h"

namespace {

struct VersionReplyEnvelope : Reflect::RefCounted {
  REFLECT_CLASS(VersionReplyEnvelope, Reflect::RefCounted)

 public:
  int code = 0;
  std::string message;
  std::string data;
  static void Bind(Reflect::ClassBuilder<VersionReplyEnvelope>& b) {
    b.Field("code", &VersionReplyEnvelope::code)
        .Field("message", &VersionReplyEnvelope::message)
        .Field("data", &VersionReplyEnvelope::data);
  }
};

struct VersionRecord : Reflect::RefCounted {
  REFLECT_CLASS(VersionRecord, Reflect::RefCounted)

 public:
  int id = 0;
  std::string version;
  int patchNo = 0;
  std::string loginIp;
  int whiteList = 0;
  std::int64_t versionListLength = 0;
  int versionListHashCode = 0;
  std::int64_t versionListZipLength = 0;
  int versionListZipHashCode = 0;
  bool forceUpdateApp = false;
  double forceUpdatePatcher = 0;
  std::vector<std::string> updateUrlList;
  std::string udd;
  static void Bind(Reflect::ClassBuilder<VersionRecord>& b) {
    b.Field("id", &VersionRecord::id)
        .Field("version", &VersionRecord::version)
        .Field("patchNo", &VersionRecord::patchNo)
        .Field("loginIp", &VersionRecord::loginIp)
        .Field("whiteList", &VersionRecord::whiteList)
        .Field("versionListLength", &VersionRecord::versionListLength)
        .Field("versionListHashCode", &VersionRecord::versionListHashCode)
        .Field("versionListZipLength", &VersionRecord::versionListZipLength)
        .Field("versionListZipHashCode", &VersionRecord::versionListZipHashCode)
        .Field("forceUpdateApp", &VersionRecord::forceUpdateApp)
        .Field("forceUpdatePatcher", &VersionRecord::forceUpdatePatcher)
        .Field("updateUrlList", &VersionRecord::updateUrlList)
        .Field("udd", &VersionRecord::udd);
  }
};

// The errors ToObject names a bad text with.
template <class Fn>
void mapped(Fn&& fn) {
  try {
    fn();
  } catch (const Reflect::JsonError&) {
  } catch (const Reflect::FieldError&) {
  } catch (const Reflect::ConversionError&) {
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Game::Runtime;
  static const bool registered = [] {
    Game::Runtime::RegisterClientLayers();
    Reflect::Registry::Register<VersionReplyEnvelope>("Fuzz", "VersionReplyEnvelope");
    Reflect::Registry::Register<VersionRecord>("Fuzz", "VersionRecord");
    return true;
  }();
  (void)registered;
  JsonHelper helper;
  const std::string& key = BuildConfig::Current().VersionReplyKey();
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t nul = all.find('\0');
  std::string_view envelope = all.substr(0, nul);
  std::string_view record = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  mapped([&] { helper.ToObject(VersionReplyEnvelope::StaticType(), envelope); });
  try {
    Reflect::Bytes plain = CryptUtility::AESDecrypt(Reflect::Bytes(record.begin(), record.end()), key);
    std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    mapped([&] { helper.ToObject(VersionRecord::StaticType(), text); });
  } catch (const CryptError&) {
  }
  Reflect::Bytes cipher = CryptUtility::AESEncrypt(Reflect::Bytes(record.begin(), record.end()), key);
  Reflect::Bytes plain = CryptUtility::AESDecrypt(cipher, key);
  if (plain != Reflect::Bytes(record.begin(), record.end())) std::abort();
  mapped([&] { helper.ToObject(VersionRecord::StaticType(), record); });
  return 0;
}
