/*
 * Simulates the SDK methods of the activity. Install wraps each one through define, which checks
 * the arguments, records the call and then answers with either the configured failure or the
 * normal response. Answers are JSON texts queued with AndroidRuntime::UnitySendMessage, so they
 * arrive after the method has returned. The setters change one shared State that is read at call
 * time, so they take effect whether they run before or after Install.
 */
#include "engine/android/SdkActivity.h"

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <system_error>

#include "engine/android/AndroidJavaException.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "reflect/Json.h"

namespace Engine {
namespace {

struct State {
  std::optional<std::int64_t> freeSpace;
  std::map<std::string, int, std::less<>> failures;
  std::string uid;
  std::string token;
  std::vector<std::string> calls;
};

State& state() {
  static auto* s = new State();
  return *s;
}

// Gives 32 hexadecimal digits; the distribution includes both ends, so 0 to 15 covers the whole
// digit string.
std::string randomToken() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string token(32, '0');
  for (char& c : token) c = "0123456789abcdef"[digit(device)];
  return token;
}

void answer(int requestCode, int resultCode, const std::string& data) {
  Reflect::Variant msg(Reflect::VariantMap{{"requestCode", requestCode}, {"ResultCode", resultCode}, {"data", data}});
  AndroidRuntime::UnitySendMessage(SdkActivity::kReceiver, SdkActivity::kReceiverMethod, Reflect::Json::Write(msg));
}

// Zero means no failure is set. SetFailure erases the entry for 0, so a stored code is never zero.
int failureOf(std::string_view method) {
  auto it = state().failures.find(method);
  return it == state().failures.end() ? 0 : it->second;
}

std::string freeSpace() {
  if (state().freeSpace) return std::to_string(*state().freeSpace);
  std::error_code ec;
  // The error_code overload reports a missing or unreadable folder through ec instead of throwing,
  // and the answer is then "0".
  std::filesystem::space_info space = std::filesystem::space(Application::persistentDataPath(), ec);
  return ec ? "0" : std::to_string(space.available);
}

std::string accountData() {
  State& s = state();
  // Made on the first login and kept, so later logins answer with the same account. The id is "u"
  // plus at most 12 characters of the device identifier, up to 13 in all. An empty uid or token
  // given to SetAccount is filled in here at the next login.
  if (s.uid.empty()) s.uid = std::string("u").append(SystemInfo::deviceUniqueIdentifier().substr(0, 12));
  if (s.token.empty()) s.token = randomToken();
  // This JSON becomes the text of "data" inside the answer's own JSON, so a receiver has to parse
  // twice.
  return Reflect::Json::Write(Reflect::Variant(Reflect::VariantMap{{"uid", s.uid}, {"token", s.token}}));
}

std::string text(std::span<const Reflect::Variant> args, std::size_t i, std::string_view method) {
  if (i >= args.size() || args[i].Kind() != Reflect::VariantKind::String)
    throw AndroidJavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes " +
                               std::to_string(i + 1) + " text arguments or more");
  return args[i].AsString();
}

// A method taking `arity` texts; `respond` answers unless the method was told to fail.
void define(JavaObject& activity, std::string name, std::size_t arity, std::optional<int> requestCode,
            std::function<void(std::span<const Reflect::Variant>)> respond) {
  activity.DefineMethod(name, [name, arity, requestCode, respond](JavaObject&, std::span<const Reflect::Variant> args) {
    std::string call = name;
    // Arguments are checked before the call is recorded, so a bad one throws and leaves no trace
    // in calls(). SetUserProperty with "level" and "5" is recorded as "SetUserProperty level 5";
    // arguments beyond the arity are accepted but not recorded.
    for (std::size_t i = 0; i < arity; ++i) call.append(" ").append(text(args, i, name));
    state().calls.push_back(std::move(call));
    // A method without a request code has nothing to answer with, so a failure set for it sends
    // nothing.
    if (int failure = failureOf(name); failure != 0 && requestCode)
      answer(*requestCode, failure, "");
    else if (respond)
      respond(args);
    return Reflect::Variant();
  });
}

}  // namespace

void SdkActivity::Install(JavaObject& activity) {
  define(activity, "Init", 2, Init, [](auto) { answer(Init, 0, ""); });
  define(activity, "Login", 0, Login, [](auto) { answer(Login, 0, accountData()); });
  define(activity, "Logout", 0, LogOut, [](auto) { answer(LogOut, 0, ""); });
  // No request code and no response: the call is only recorded.
  define(activity, "SetUserData", 1, std::nullopt, nullptr);
  define(activity, "SetUserProperty", 2, std::nullopt, nullptr);
  define(activity, "TrackingData", 1, TrackingData, [](auto) { answer(TrackingData, 0, ""); });
  define(activity, "Execute", 1, Execute, [](std::span<const Reflect::Variant> args) {
    // Safe to index because define has already checked that one text argument is present.
    if (args[0].AsString() == "GetFreeDiskSpace")
      answer(Execute, 0, freeSpace());
    else
      answer(Execute, kUnknownCommand, "");
  });
  define(activity, "Exit", 0, Exit, [](auto) { answer(Exit, 0, ""); });
}

void SdkActivity::SetFreeSpace(std::optional<std::int64_t> bytes) { state().freeSpace = bytes; }

void SdkActivity::SetFailure(std::string_view method, int resultCode) {
  if (resultCode == 0)
    state().failures.erase(std::string(method));
  else
    state().failures[std::string(method)] = resultCode;
}

void SdkActivity::SetAccount(std::string uid, std::string token) {
  state().uid = std::move(uid);
  state().token = std::move(token);
}

const std::vector<std::string>& SdkActivity::calls() { return state().calls; }

}  // namespace Engine
