#pragma once
// The start scene of the client, loaded from the built-in resources with the
// start-up chain as its entrance, reading a content folder of the test's own
// in editor resource mode; the loading screen's elements by path.
#include <functional>
#include <string>

#include "engine/player/Player.h"
#include "support/TempFolder.h"

namespace Game::Runtime {
class LoadingUILogic;
}

namespace UIKit {
class GObject;
}

namespace TestSupport {

class StartUpChain {
 public:
  // `withNativeUI` false takes the native UI component out of the scene: no loading screen ever opens.
  // `entrance` is the procedure the machine enters first.
  explicit StartUpChain(bool withNativeUI = true, const char* entrance = "Game.Runtime.ProcedureLaunch");
  ~StartUpChain();
  StartUpChain(const StartUpChain&) = delete;
  StartUpChain& operator=(const StartUpChain&) = delete;

  const TempFolder& Content() const { return content_; }
  // The full type name of the procedure the machine is in; "" before the first.
  std::string Current() const;
  // Runs frames until the procedure `typeName` is entered (loads complete on a worker thread, in
  // wall-clock time); false when that takes too long.
  bool RunUntilIn(const std::string& typeName);
  bool RunUntil(const std::function<bool()>& done);
  void RunFrames(int count);

  // A string global of the scripts; "" when there is none.
  static std::string ScriptGlobal(const std::string& name);
  static Game::Runtime::LoadingUILogic* Loading();
  static UIKit::GObject* Element(const std::string& path);
  static std::string Text(const std::string& path);
  // The loading screen's page: 0 the progress, 1 a box.
  static int Page(const std::string& component);
  static void Click(const std::string& path);
  static constexpr const char* kBoxText = "n10.n10.n17";
  static constexpr const char* kYes = "n10.n10.n15";
  static constexpr const char* kNo = "n10.n10.n16";
  static constexpr const char* kOk = "n10.n10.n18";
  static constexpr const char* kWait = "n10.n17";
  static constexpr const char* kProgressTitle = "n10.n6";
  static constexpr const char* kVersion = "n10.n32_Ver";

 private:
  TempFolder content_;
  TempFolder persistent_;
  Engine::Player player_{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace TestSupport
