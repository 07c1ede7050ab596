#pragma once
// The platform SDK's side of the activity, simulated: when the platform is
// "Android" the activity answers the SDK methods "Init", "Login", "Logout",
// "SetUserData", "SetUserProperty", "TrackingData", "Execute" and "Exit" as
// the SDK would, each answer sent one frame later through the message bridge
// (AndroidRuntime::UnitySendMessage) to the method "handleResult" of the
// object "[OrvoSDK]", as an answer text {"requestCode", "ResultCode", "data"}.
// "Execute" knows the command "GetFreeDiskSpace": the free bytes of the
// persistent data folder, or the figure set here. Tests and the command line
// set what it answers and make it fail.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/JavaObject.h"

namespace Engine {

class SdkActivity {
 public:
  // The object and method the answers go to.
  static constexpr std::string_view kReceiver = "[OrvoSDK]";
  static constexpr std::string_view kReceiverMethod = "handleResult";

  // The request kinds of the answer texts.
  enum RequestCode : int { Init = 0, Login = 1, TrackingData = 3, Exit = 4, Execute = 5, LogOut = 6 };
  // The result of an "Execute" command the SDK does not know.
  static constexpr int kUnknownCommand = 2;

  // Gives the activity its SDK methods; the runtime calls it when it makes the activity.
  static void Install(JavaObject& activity);

  // What "GetFreeDiskSpace" answers; none: the free bytes of the persistent data folder.
  static void SetFreeSpace(std::optional<std::int64_t> bytes);
  // The named method ("Init", "Login", ...) answers with `resultCode` (non-zero) and
  // empty data from now on; 0 makes it succeed again.
  static void SetFailure(std::string_view method, int resultCode);
  // The user id and token a successful login answers with.
  static void SetAccount(std::string uid, std::string token);

  // The methods called so far with their arguments, one text each: the name,
  // then each argument after a space.
  static const std::vector<std::string>& calls();
};

}  // namespace Engine
