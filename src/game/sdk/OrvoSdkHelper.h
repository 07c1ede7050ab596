#pragma once
// The bridge to the platform SDK on Android: one object for the process (on
// the object "[OrvoSDK]", which survives scene changes), calling the
// activity's SDK methods by name and receiving the SDK's answers through the
// engine's message bridge at handleResult. Each request kind keeps only its
// latest callback. Where there is no Android activity, Init answers 0 on the
// next frame and the other requests that expect an answer answer
// kNoActivity, also on the next frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/android/AndroidJavaObject.h"
#include "engine/core/MonoBehaviour.h"
#include "game/sdk/OrvoAccountInfo.h"
#include "game/sdk/RequestCode.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Engine {
class GameObject;
}

namespace OrvoSDK {

class OrvoSdkHelper : public Engine::MonoBehaviour {
  REFLECT_CLASS(OrvoSdkHelper, Engine::MonoBehaviour)
 public:
  static constexpr const char* UnityGameobjectName = "[OrvoSDK]";
  // The result of an answered request where there is no SDK to send it to.
  static constexpr int kNoActivity = -1;

  OrvoSdkHelper();

  static OrvoSdkHelper* GetInstance();

  void Init(const std::string& appid, const std::string& appkey, std::function<void(int)> action);
  void Login(std::function<void(int, Reflect::Ref<OrvoAccountInfo>)> action);
  void Logout(std::function<void(int)> action);
  void SetUserData(const std::string& data);
  void SetUserProperty(const std::string& key, const std::string& value);
  void TrackingData(const std::string& value);
  void Execute(const std::string& value, std::function<void(int, std::string)> action);
  void Exit(std::function<void(int)> action);
  // An answer of the SDK: logged with every login token masked, then handed
  // to the stored callback of its kind.
  void handleResult(const std::string& json);

  // `text` with the value of every "token" key, at any depth of quoting,
  // replaced by a mask.
  static std::string MaskToken(std::string_view text);

  static void Bind(Reflect::ClassBuilder<OrvoSdkHelper>& b);

 protected:
  void Awake() override;

 private:
  // Calls the activity's method, or answers here where there is none;
  // `answered` is the kind whose answer the caller waits for.
  template <class... A>
  void Request(std::optional<RequestCode> answered, const char* method, const A&... args);
  void AnswerWithoutActivity(RequestCode kind);

  static Reflect::Handle<OrvoSdkHelper> _instance;
  static Reflect::Handle<Engine::GameObject> _unityGameobject;

  Engine::AndroidJavaObject _mJavaClass;
  Engine::AndroidJavaObject _mJavaObject;
  std::function<void(int)> _initAction;
  std::function<void(int, Reflect::Ref<OrvoAccountInfo>)> _loginAction;
  std::function<void(int)> _logoutAction;
  std::function<void(int, std::string)> _executeAction;
  std::function<void(int)> _exitAction;
};

}  // namespace OrvoSDK
