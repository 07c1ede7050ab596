// An answer of the platform SDK as the Android bridge receives it
// (OrvoSdkHelper::handleResult): the token mask of the logged line, the
// answer record and, for a login, the account inside it. A bad answer is
// logged and dropped, so nothing may escape at all. The input also serves as
// a token in a login answer written as the SDK writes it: masking that answer
// must give exactly the answer with the mask for the token.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/device/Application.h"
#include "game/ClientLayers.h"
#include "game/sdk/OrvoSdkHelper.h"
#include "reflect/Json.h"

namespace {

std::string loginAnswer(const std::string& token) {
  using Reflect::Variant;
  using Reflect::VariantMap;
  std::string account = Reflect::Json::Write(Variant(VariantMap{{"uid", ""}, {"token", token}}));
  return Reflect::Json::Write(Variant(VariantMap{{"requestCode", 1}, {"ResultCode", 0}, {"data", account}}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OrvoSDK::OrvoSdkHelper* sdk = [] {
    Game::Runtime::RegisterClientLayers();
    Engine::Application::SetPlatform("LinuxPlayer");
    auto* helper = OrvoSDK::OrvoSdkHelper::GetInstance();
    helper->Init("2", "k", [](int) {});
    helper->Login([](int, Reflect::Ref<OrvoSDK::OrvoAccountInfo> account) {
      if (!account) std::abort();
    });
    helper->Execute("GetFreeDiskSpace", [](int, std::string) {});
    helper->Exit([](int) {});
    return helper;
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  sdk->handleResult(text);

  std::string answer;
  try {
    answer = loginAnswer(text);
  } catch (const std::exception&) {
    return 0;  // not a text the JSON writer takes (bad UTF-8)
  }
  if (OrvoSDK::OrvoSdkHelper::MaskToken(answer) != loginAnswer("******")) std::abort();
  return 0;
}
