/*
 * Drives the loading form: it finds the form's elements once, then turns calls from the update
 * procedure into texts, a progress bar and a message box. Awake publishes the instance and
 * subscribes to form openings, and Start resolves the elements and sets elementsFound_, which the
 * later operations test first. Update refreshes the download speed while IsShowSpeed is set. Once
 * a form of the group "UI" opens, the screen asks to be closed and withdraws its instance, so
 * callers have to expect a null Instance().
 */
#include "game/update/LoadingUILogic.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "engine/log/Debug.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/webrequest/DownloadComponent.h"
#include "game/core/ClientApp.h"
#include "game/core/MathUtillty.h"
#include "game/ui/UINativeComponent.h"
#include "uikit/Controller.h"
#include "uikit/GComponent.h"
#include "uikit/GLoader.h"
#include "uikit/GProgressBar.h"

namespace Game::Runtime {

namespace {

// At most two decimals, no trailing zeros, halves rounded away from zero.
std::string TwoDecimals(double value) {
  char text[64];
  // Rounding first makes halves go away from zero: 0.125 becomes 0.13, where printf's own rounding
  // of the exact half usually gives 0.12.
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    // "1.50" becomes "1.5", while "2.00" is cut to "2." and then loses its point as well.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  // A tiny negative such as -0.001 rounds to negative zero and would otherwise be shown with a
  // sign.
  return out == "-0" ? "0" : out;
}

template <class T>
T* Child(UIKit::GComponent* parent, const char* name) {
  // A null parent or an element of another type gives null, so nested lookups can be chained and
  // checked once at the end.
  return parent != nullptr ? dynamic_cast<T*>(parent->GetChild(name)) : nullptr;
}

int BackgroundNumber() {
  // Seeded once per run; both bounds are included, so the result is 1 or 2.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, 2)(generator);
}

}  // namespace

std::string LoadingUILogic::ProgressTitle(const std::string& tilte, std::int64_t value, std::int64_t max) {
  // Steps with no byte count pass a small `max`, such as 1, and get the bare title.
  if (max <= 1024) return tilte;
  // `max` alone picks the unit, so both figures share it: 1536 of 3072 gives "(1.5 KB/3 KB)" and
  // 1572864 of 3145728 gives "(1.5 MB/3 MB)".
  const float megabytes = static_cast<float>(max) / mb;
  if (megabytes < 1)
    return tilte + "(" + TwoDecimals(static_cast<float>(value) / kb) + " KB/" +
           TwoDecimals(static_cast<float>(max) / kb) + " KB)";
  return tilte + "(" + TwoDecimals(static_cast<float>(value) / mb) + " MB/" + TwoDecimals(megabytes) + " MB)";
}

void LoadingUILogic::Awake() {
  UINativeLogic::Awake();
  if (Framework::EventComponent* events = ClientApp::Event()) {
    events->Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &LoadingUILogic::OnOpenUIFormSuccess));
    // Remembered because the event component may be absent now and present in OnDestroy, which
    // must not remove a handler that was not added.
    subscribed_ = true;
  }
  instance_ = Reflect::Handle<LoadingUILogic>(this);
}

bool LoadingUILogic::FindElements() {
  auto* main = dynamic_cast<UIKit::GComponent*>(MainWin.Get());
  auto* form = Child<UIKit::GComponent>(main, "n10");
  // The box is an "n10" inside the form's "n10". Names are local to their parent, so the "n17" in
  // the box is its text and the "n17" in the form is the waiting indicator.
  auto* box = Child<UIKit::GComponent>(form, "n10");
  controller = Reflect::Handle<UIKit::Controller>(form != nullptr ? form->GetController("c1") : nullptr);
  Boxcontroller = Reflect::Handle<UIKit::Controller>(box != nullptr ? box->GetController("c1") : nullptr);
  boxTilte = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(box, "n17"));
  YesBtn = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(box, "n15"));
  NOBtn = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(box, "n16"));
  OKBtn = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(box, "n18"));
  verLable = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(form, "n32_Ver"));
  speedLable = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(form, "n33_Download"));
  tilte = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(form, "n6"));
  loadProgress = Reflect::Handle<UIKit::GProgressBar>(Child<UIKit::GProgressBar>(form, "n9"));
  image = Reflect::Handle<UIKit::GLoader>(Child<UIKit::GLoader>(form, "n5"));
  m_WaitUI = Reflect::Handle<UIKit::GObject>(Child<UIKit::GObject>(form, "n17"));
  // One missing element disables the whole screen, which spares the other methods a null check per
  // element.
  const bool found = controller && Boxcontroller && boxTilte && YesBtn && NOBtn && OKBtn && verLable && speedLable &&
                     tilte && loadProgress && image && m_WaitUI;
  if (!found)
    Engine::Debug::LogError("LoadingUILogic: the loading form lacks an element (n10 with controller c1, n10/n10 "
                            "with c1, n17, n15, n16, n18; n32_Ver, n33_Download, n6, progress bar n9, loader n5, n17)");
  return found;
}

void LoadingUILogic::Start() {
  UINativeLogic::Start();
  elementsFound_ = FindElements();
  // From here on the handles, MainWin included, are known to be set, since the lookups all began
  // at MainWin.
  if (!elementsFound_) return;
  // Page 0 is the view without the message box; ShowBox switches to page 1 and an answer switches
  // back.
  controller->SetSelectedIndex(0);
  verLable->SetText("");
  speedLable->SetText("");
  tilte->SetText("");
  m_WaitUI->SetVisible(false);
  MainWin->MakeFullScreen();
  image->SetURL("ui://loading_1000/loading_image_0" + std::to_string(BackgroundNumber()));
  loadProgress->SetValue(0);
  IsShowSpeed = false;
}

void LoadingUILogic::Update() {
  if (!elementsFound_) return;
  if (!IsShowSpeed) {
    // Clears the last figure after the flag goes off, so a finished download leaves no stale speed
    // behind.
    speedLable->SetText("");
    return;
  }
  Framework::DownloadComponent* download = ClientApp::Download();
  // Without a download component the label shows a speed of zero; fractions of a byte are cut off
  // before formatting.
  const float speed = download != nullptr ? download->CurrentSpeed() : 0;
  speedLable->SetText(MathUtillty::GetSizeString(std::trunc(speed)));
}

void LoadingUILogic::OnDestroy() {
  Framework::EventComponent* events = ClientApp::Event();
  // Built from the same object and method as in Awake, which is what lets the event component
  // match it to the subscribed one.
  const Framework::EventHandler handler = Framework::EventHandler::Of(this, &LoadingUILogic::OnOpenUIFormSuccess);
  if (subscribed_ && events != nullptr && events->Check(Framework::OpenUIFormSuccessEventArgs::EventId(), handler))
    events->Unsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(), handler);
  subscribed_ = false;
  // If another loading screen has awoken since, Instance() already points to it and must be left
  // alone.
  if (instance_.Get() == this) instance_ = {};
  UINativeLogic::OnDestroy();
}

void LoadingUILogic::OnOpenUIFormSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  // The cast relies on this handler being subscribed under OpenUIFormSuccessEventArgs' id alone.
  auto& opened = static_cast<Framework::OpenUIFormSuccessEventArgs&>(e);
  Framework::UIForm* form = opened.GetUIForm();
  Framework::UIGroup* group = form != nullptr ? form->GetUIGroup() : nullptr;
  // Forms without a group, or in a group of another name, leave the loading screen open.
  if (group == nullptr || group->Name() != "UI") return;
  if (auto* native = static_cast<UINativeComponent*>(ClientApp::Component(ClientApp::Slot::UINative)))
    native->CloseUIForm(Id);
  // Withdrawn at once, without waiting for OnDestroy, so later calls to Instance() no longer reach
  // a screen that is on its way out.
  instance_ = {};
}

void LoadingUILogic::SetProgress(const std::string& title, std::int64_t value, std::int64_t max) {
  if (!elementsFound_) return;
  // The title may show rounded figures, but the bar takes the raw value and maximum.
  tilte->SetText(ProgressTitle(title, value, max));
  loadProgress->SetValue(static_cast<double>(value));
  loadProgress->SetMax(static_cast<double>(max));
}

void LoadingUILogic::SetVer(const std::string& ver) {
  if (elementsFound_) verLable->SetText(ver);
}

void LoadingUILogic::ShowWait(bool isShow) {
  if (elementsFound_) m_WaitUI->SetVisible(isShow);
}

// Does not check the elements itself: both callers have tested elementsFound_. `buttons` is the
// page of the box's controller, 0 for Yes and No, 1 for OK.
void LoadingUILogic::ShowBox(const std::string& title, int buttons) {
  controller->SetSelectedIndex(1);
  boxTilte->SetText(title);
  Boxcontroller->SetSelectedIndex(buttons);
}

void LoadingUILogic::YesNOBox(const std::string& title, std::function<void(bool)> callback) {
  if (!elementsFound_) return;
  ShowBox(title, 0);
  auto answer = [this, callback = std::move(callback)](bool yes) {
    // The box is closed before the callback runs, because the callback may open the next box. In
    // the other order that new box would be hidden straight away.
    controller->SetSelectedIndex(0);
    if (callback) callback(yes);
  };
  // Set replaces the earlier handler, so a button does not also answer a question asked before.
  // Both buttons hold their own copy of the callback.
  YesBtn->onClick().Set([answer](UIKit::EventContext&) { answer(true); });
  NOBtn->onClick().Set([answer](UIKit::EventContext&) { answer(false); });
}

void LoadingUILogic::OKBox(const std::string& title, std::function<void()> callback) {
  if (!elementsFound_) return;
  ShowBox(title, 1);
  OKBtn->onClick().Set([this, callback = std::move(callback)](UIKit::EventContext&) {
    // Same order as in YesNOBox: close first, then let the callback open a further box if it wants
    // to.
    controller->SetSelectedIndex(0);
    if (callback) callback();
  });
}

void LoadingUILogic::Bind(Reflect::ClassBuilder<LoadingUILogic>& b) {
  using Self = LoadingUILogic;
  // The two units are read through functions at the time of access, so scripts see their current
  // values.
  b.StaticProperty("Instance", &Self::Instance)
      .StaticProperty("mb", +[] { return mb; })
      .StaticProperty("kb", +[] { return kb; })
      .Field("IsShowSpeed", &Self::IsShowSpeed)
      .Method("SetProgress", &Self::SetProgress, {"tilte", "value", "max"})
      .Method("SetVer", &Self::SetVer, {"ver"})
      .Method("ShowWait", &Self::ShowWait, {"isShow"})
      .Method("YesNOBox", &Self::YesNOBox, {"title", "callback"})
      .Method("OKBox", &Self::OKBox, {"title", "callback"});
}

}  // namespace Game::Runtime
