#pragma once
// The logic of the native loading screen, the only UI of the start-up phase:
// a progress bar whose title can count bytes in KB or MB, a version label, a
// download speed label, a waiting indicator and one message box with either
// Yes and No or OK. It closes itself when the scripts open their first form
// of the UI group "UI".
#include <cstdint>
#include <functional>
#include <string>

#include "game/ui/UINativeLogic.h"
#include "reflect/Handle.h"

namespace Framework {
class GameEventArgs;
}

namespace UIKit {
class Controller;
class GLoader;
class GObject;
class GProgressBar;
}  // namespace UIKit

namespace Game::Runtime {

class LoadingUILogic : public UINativeLogic {
  REFLECT_CLASS(LoadingUILogic, UINativeLogic)
 public:
  static inline float mb = 1048576;
  static inline float kb = 1024;

  static LoadingUILogic* Instance() { return instance_.Get(); }

  // The progress title for `value` of `max` bytes; counts appear only above 1 KB.
  static std::string ProgressTitle(const std::string& tilte, std::int64_t value, std::int64_t max);

  void SetProgress(const std::string& tilte, std::int64_t value, std::int64_t max);
  void SetVer(const std::string& ver);
  void ShowWait(bool isShow);
  // A new box replaces the text and the handlers of the one shown.
  void YesNOBox(const std::string& title, std::function<void(bool)> callback);
  void OKBox(const std::string& title, std::function<void()> callback);

  bool IsShowSpeed = false;

  static void Bind(Reflect::ClassBuilder<LoadingUILogic>& b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnOpenUIFormSuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  // Logs an error naming the elements looked for when one is missing.
  bool FindElements();
  void ShowBox(const std::string& title, int buttons);

  static inline Reflect::Handle<LoadingUILogic> instance_;

  Reflect::Handle<UIKit::Controller> controller;
  Reflect::Handle<UIKit::Controller> Boxcontroller;
  Reflect::Handle<UIKit::GObject> boxTilte;
  Reflect::Handle<UIKit::GObject> YesBtn;
  Reflect::Handle<UIKit::GObject> NOBtn;
  Reflect::Handle<UIKit::GObject> OKBtn;
  Reflect::Handle<UIKit::GObject> verLable;
  Reflect::Handle<UIKit::GObject> speedLable;
  Reflect::Handle<UIKit::GObject> tilte;
  Reflect::Handle<UIKit::GProgressBar> loadProgress;
  Reflect::Handle<UIKit::GLoader> image;
  Reflect::Handle<UIKit::GObject> m_WaitUI;
  // Every operation waits for the elements, and does nothing on a form that lacks one.
  bool elementsFound_ = false;
  bool subscribed_ = false;
};

}  // namespace Game::Runtime
