/*
 * Sends requests to the Android activity by method name and turns the JSON answers back into
 * callbacks. A request that expects an answer stores its callback and goes through Request, which
 * calls the activity or, without one, has AnswerWithoutActivity post an answer of the same form.
 * Both kinds of answer end in handleResult, which picks the callback by requestCode. That code is
 * the only link between request and answer, so after a second request of one kind an answer to the
 * first runs the newer callback.
 */
#include "game/sdk/OrvoSdkHelper.h"

#include <cstring>
#include <exception>

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "game/core/JsonHelper.h"
#include "game/sdk/OrvoResultMsg.h"
#include "reflect/Json.h"

namespace OrvoSDK {
namespace {

constexpr std::string_view kMask = "******";

// A code outside the enum leaves the switch without a match and is shown as its number.
std::string kindName(int requestCode) {
  switch (static_cast<RequestCode>(requestCode)) {
    case RequestCode::Init: return "Init";
    case RequestCode::Login: return "Login";
    case RequestCode::TrackingData: return "TrackingData";
    case RequestCode::Exit: return "Exit";
    case RequestCode::Execute: return "Execute";
    case RequestCode::LogOut: return "LogOut";
  }
  return std::to_string(requestCode);
}

template <class T>
Reflect::Ref<T> parsed(std::string_view json) {
  // T's reflected type tells the helper what to build. Exceptions pass through to handleResult,
  // which catches them.
  Game::Runtime::JsonHelper helper;
  return Reflect::Convert<Reflect::Ref<T>>::From(helper.ToObject(T::StaticType(), json));
}

// Where a string value that opened with `slashes` backslashes and a quote
// ends: at a quote after a run of backslashes that closes that depth of quoting.
std::size_t stringEnd(std::string_view text, std::size_t from, std::size_t slashes) {
  for (std::size_t r = from; r < text.size(); ++r) {
    if (text[r] != '"') continue;
    std::size_t run = 0;
    while (run < r - from && text[r - 1 - run] == '\\') ++run;
    // With no opening backslash, a quote closes after an even run. With one, the run modulo 4 must
    // be 1: \" closes, \\\" (3) is an escaped quote inside the value, and a run of 5 is an escaped
    // backslash followed by the closing quote. The result points before the closing quote's own
    // backslashes, so they are kept.
    if (run % (2 * (slashes + 1)) == slashes) return r - slashes;
  }
  return text.size();
}

// strchr also finds the terminating zero of its set, so a zero character in the text has to be
// excluded separately.
std::size_t skipSpace(std::string_view text, std::size_t p) {
  while (p < text.size() && std::strchr(" \t\r\n", text[p]) != nullptr && text[p] != '\0') ++p;
  return p;
}

}  // namespace

Reflect::Handle<OrvoSdkHelper> OrvoSdkHelper::_instance;
Reflect::Handle<Engine::GameObject> OrvoSdkHelper::_unityGameobject;

OrvoSdkHelper::OrvoSdkHelper() {
  // The name must match the one AnswerWithoutActivity sends to. A parameter that is not a string
  // is passed on as empty text.
  AddMessageHandler("handleResult", [this](const Reflect::Variant& parameter) {
    handleResult(parameter.Kind() == Reflect::VariantKind::String ? parameter.AsString() : std::string());
  });
}

void OrvoSdkHelper::Awake() {
  if (Engine::Application::platform() != "Android") return;
  Engine::AndroidJavaClass player("com.unity3d.player.UnityPlayer");
  _mJavaClass = player;
  _mJavaObject = Engine::AndroidJavaObject(player.GetStatic("currentActivity"));
}

OrvoSdkHelper* OrvoSdkHelper::GetInstance() {
  // When the handle yields nothing, a new object is made under the name that answers are addressed
  // to.
  if (OrvoSdkHelper* instance = _instance.Get()) return instance;
  auto* object = new Engine::GameObject(UnityGameobjectName);
  Engine::Object::DontDestroyOnLoad(object);
  _unityGameobject = object;
  _instance = object->AddComponent<OrvoSdkHelper>();
  return _instance.Get();
}

// Without an activity, a request whose kind is nullopt is dropped silently, since no caller waits
// for it.
template <class... A>
void OrvoSdkHelper::Request(std::optional<RequestCode> answered, const char* method, const A&... args) {
  if (!_mJavaObject.IsNull())
    _mJavaObject.Call(method, args...);
  else if (answered)
    AnswerWithoutActivity(*answered);
}

void OrvoSdkHelper::AnswerWithoutActivity(RequestCode kind) {
  int result = kind == RequestCode::Init ? 0 : kNoActivity;
  if (result != 0)
    Engine::Debug::LogWarning("OrvoSDK: no Android activity on " + Engine::Application::platform() + "; " +
                              kindName(static_cast<int>(kind)) + " answers " + std::to_string(result));
  // Login, for example, gets ResultCode -1 and empty data, which handleResult turns into a blank
  // account, so the callback still receives an object.
  Reflect::Variant msg(Reflect::VariantMap{{"requestCode", static_cast<int>(kind)}, {"ResultCode", result}, {"data", ""}});
  Engine::AndroidRuntime::UnitySendMessage(UnityGameobjectName, "handleResult", Reflect::Json::Write(msg));
}

void OrvoSdkHelper::Init(const std::string& appid, const std::string& appkey, std::function<void(int)> action) {
  // Stored before the request goes out, so the callback is in place whenever the answer comes; the
  // other answered requests keep this order.
  _initAction = std::move(action);
  Request(RequestCode::Init, "Init", appid, appkey);
}

void OrvoSdkHelper::Login(std::function<void(int, Reflect::Ref<OrvoAccountInfo>)> action) {
  _loginAction = std::move(action);
  Request(RequestCode::Login, "Login");
}

void OrvoSdkHelper::Logout(std::function<void(int)> action) {
  _logoutAction = std::move(action);
  Request(RequestCode::LogOut, "Logout");
}

void OrvoSdkHelper::SetUserData(const std::string& data) { Request(std::nullopt, "SetUserData", data); }

void OrvoSdkHelper::SetUserProperty(const std::string& key, const std::string& value) {
  Request(std::nullopt, "SetUserProperty", key, value);
}

void OrvoSdkHelper::TrackingData(const std::string& value) { Request(std::nullopt, "TrackingData", value); }

void OrvoSdkHelper::Execute(const std::string& value, std::function<void(int, std::string)> action) {
  _executeAction = std::move(action);
  Request(RequestCode::Execute, "Execute", value);
}

void OrvoSdkHelper::Exit(std::function<void(int)> action) {
  _exitAction = std::move(action);
  Request(RequestCode::Exit, "Exit");
}

void OrvoSdkHelper::handleResult(const std::string& json) {
  Engine::Debug::LogError("handleResult: " + MaskToken(json));
  Reflect::Ref<OrvoResultMsg> message;
  try {
    message = parsed<OrvoResultMsg>(json);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Json转换错误: ") + e.what());
    return;
  }
  Engine::Debug::Log("message.requestCode: " + kindName(message->requestCode));
  const int result = message->ResultCode;
  // Copied first: a callback may make a new request of its own kind.
  auto run = [result](auto action, auto&&... rest) {
    // The stored callback is not cleared, so a further answer of the same kind runs it again.
    if (action) action(result, rest...);
  };
  switch (static_cast<RequestCode>(message->requestCode)) {
    case RequestCode::Init: run(_initAction); break;
    case RequestCode::Login: {
      Reflect::Ref<OrvoAccountInfo> account;
      try {
        account = message->data.empty() ? Reflect::MakeRef<OrvoAccountInfo>() : parsed<OrvoAccountInfo>(message->data);
      } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Json转换错误: ") + e.what());
        return;
      }
      run(_loginAction, account);
      break;
    }
    case RequestCode::Exit: run(_exitAction); break;
    case RequestCode::Execute: run(_executeAction, message->data); break;
    case RequestCode::LogOut: run(_logoutAction); break;
    case RequestCode::TrackingData: break;
  }
}

// Looks for each "token", checks that it is a quoted key followed by a colon, and copies
// everything but its value. {"token":"abc","uid":"7"} becomes {"token":"******","uid":"7"}; the
// same works inside JSON that is itself a quoted string, as an answer's data is.
std::string OrvoSdkHelper::MaskToken(std::string_view text) {
  constexpr std::string_view key = "token";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (std::size_t at; (at = text.find(key, i)) != std::string_view::npos;) {
    std::size_t p = at + key.size();
    std::size_t slashes = 0;
    while (p < text.size() && text[p] == '\\') ++slashes, ++p;
    // The quote directly before the word rules out longer names such as "mytoken"; the one after
    // the backslashes rules out "tokens".
    bool quotedName = at > 0 && text[at - 1] == '"' && p < text.size() && text[p] == '"';
    if (quotedName) p = skipSpace(text, p + 1);
    if (!quotedName || p >= text.size() || text[p] != ':') {
      out.append(text.substr(i, at + key.size() - i));
      i = at + key.size();
      continue;
    }
    p = skipSpace(text, p + 1);
    std::size_t q = p;
    while (q < text.size() && text[q] == '\\') ++q;
    std::size_t valueStart, valueEnd;
    // A string value must open with as many backslashes as closed the key. Anything else, such as
    // a number, runs to the next comma, closing bracket or blank.
    if (q < text.size() && text[q] == '"' && q - p == slashes) {
      valueStart = q + 1;
      valueEnd = stringEnd(text, valueStart, slashes);
    } else {
      valueStart = valueEnd = p;
      while (valueEnd < text.size() && std::strchr(",}] \t\r\n", text[valueEnd]) == nullptr) ++valueEnd;
    }
    out.append(text.substr(i, valueStart - i));
    out.append(kMask);
    // The search resumes at the value's end, so "token" inside a value is not taken for a key; an
    // unclosed string is masked to the end of the text.
    i = valueEnd;
  }
  out.append(text.substr(i));
  return out;
}

void OrvoSdkHelper::Bind(Reflect::ClassBuilder<OrvoSdkHelper>& b) {
  b.StaticMethod("GetInstance", &OrvoSdkHelper::GetInstance)
      .Method("Init", &OrvoSdkHelper::Init, {"appid", "appkey", "action"})
      .Method("Login", &OrvoSdkHelper::Login, {"action"})
      .Method("Logout", &OrvoSdkHelper::Logout, {"action"})
      .Method("SetUserData", &OrvoSdkHelper::SetUserData, {"data"})
      .Method("SetUserProperty", &OrvoSdkHelper::SetUserProperty, {"key", "value"})
      .Method("TrackingData", &OrvoSdkHelper::TrackingData, {"value"})
      .Method("Execute", &OrvoSdkHelper::Execute, {"value", "action"})
      .Method("Exit", &OrvoSdkHelper::Exit, {"action"})
      .Method("handleResult", &OrvoSdkHelper::handleResult, {"json"});
}

}  // namespace OrvoSDK
