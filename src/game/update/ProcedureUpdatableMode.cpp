/*
 * Brings the installed resources up to date before the game loads. It requests the version record,
 * deals with a newer app, refreshes the version list, checks the resources, asks about storage and
 * mobile data, and then downloads. The steps call one another through callbacks and message boxes;
 * OnUpdate just waits for m_UpdateAllComplete and then changes to the preload procedure. Most
 * failures end in an OK box whose button repeats a step. Callbacks that use the procedure go
 * through Guarded, since replies and clicks can come after it is gone.
 */
#include "game/update/ProcedureUpdatableMode.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "framework/event/EventComponent.h"
#include "framework/event/EventHandler.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateChangedEventArgs.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientApp.h"
#include "game/core/MathUtillty.h"
#include "game/sdk/OrvoSdkHelper.h"
#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"
#include "game/update/ResourceExtension.h"
#include "game/update/ResourceVersionInfo.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

namespace {

// Ticks are units of 100 nanoseconds counted from the start of year 1; this is the count at the
// Unix epoch.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
constexpr std::int64_t kBytesPerMB = 1048576;
constexpr std::int64_t kMobileDataLimitMB = 5;

// Holds the replacement clock given to SetClock. It is empty by default, and an empty function
// passed there brings the system clock back.
std::function<std::int64_t()>& clock() {
  static std::function<std::int64_t()> c;
  return c;
}

std::int64_t systemLocalTicks() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  // The zone offset is added in microseconds and the sum times ten gives ticks. One second after
  // the epoch in a zone one hour ahead, that is (1000000 + 3600000000) * 10 = 36010000000 ticks on
  // top of the epoch. The result is local time, so it moves with the device's zone.
  return kTicksAtUnixEpoch + (sinceEpoch + static_cast<std::int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

// Keeps empty parts, and text without the separator comes back as one part, even when empty. The
// result therefore has at least one entry, and a size below 2 means the separator was absent.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The whole number the text holds exactly, or false.
template <class T>
bool wholeNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must reach to the end of the text, so "12a" fails, as do a leading space and a
  // value too large for T. A minus sign passes for signed types; ParseVersion rules it out itself.
  return ec == std::errc() && ptr == end && !text.empty();
}

// Fetched anew at each use rather than stored, because the screen can close between two steps.
// Callers skip their display work on null.
LoadingUILogic* loading() {
  LoadingUILogic* ui = LoadingUILogic::Instance();
  if (ui == nullptr) Engine::Debug::LogError("ProcedureUpdatableMode: the loading screen is not open");
  return ui;
}

// Passes `onOk` on as it is, so a caller whose function uses the procedure has to wrap it in
// Guarded first. If the loading screen is closed, no box appears and `onOk` is dropped.
void okBox(int text, std::function<void()> onOk) {
  if (LoadingUILogic* ui = loading()) ui->OKBox(Lang::GetLang(text), std::move(onOk));
}

// Uses nothing of the procedure, which is why some callers hand it over without Guarded.
void openAndQuit(const std::string& url) {
  Engine::Application::OpenURL(url);
  Engine::Application::Quit();
}

}  // namespace

ProcedureUpdatableMode::ProcedureUpdatableMode() = default;
// The machine leaves the procedure before destroying it, which unsubscribes;
// the components may be gone by now.
ProcedureUpdatableMode::~ProcedureUpdatableMode() = default;

std::int64_t ProcedureUpdatableMode::NowTicks() { return clock() ? clock()() : systemLocalTicks(); }
void ProcedureUpdatableMode::SetClock(std::function<std::int64_t()> c) { clock() = std::move(c); }

std::vector<int> ProcedureUpdatableMode::ParseVersion(const std::string& text) {
  std::vector<int> components;
  for (const std::string& part : split(text, '.')) {
    int value = 0;
    // The test of the first character refuses "-1", which the number parser would take. Negative
    // components must stay out because CompareVersions uses -1 for a missing one.
    if (part.empty() || part[0] < '0' || part[0] > '9' || !wholeNumber(part, value))
      throw std::invalid_argument("the version \"" + text + "\" is not dotted whole numbers");
    components.push_back(value);
  }
  if (components.size() < 2 || components.size() > 4)
    throw std::invalid_argument("the version \"" + text + "\" needs two to four numbers");
  return components;
}

int ProcedureUpdatableMode::CompareVersions(const std::vector<int>& a, const std::vector<int>& b) {
  // A component a version lacks comes before any it has (1.2 is older than 1.2.0).
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Components are compared as numbers, not as text: for 1.10 and 1.9 the second pair is 10 and
    // 9, so 1.10 is the newer.
    const int x = i < a.size() ? a[i] : -1;
    const int y = i < b.size() ? b[i] : -1;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Gives equal versions one spelling: "01.2" is parsed to 1 and 2 and comes back as "1.2". The
// remembered skip relies on this when it compares versions as text.
std::string ProcedureUpdatableMode::NormalizedVersion(const std::vector<int>& version) {
  std::string text;
  for (int v : version) text += (text.empty() ? "" : ".") + std::to_string(v);
  return text;
}

// The returned function holds a weak link to alive_ and looks at it when called, not when made.
// Once alive_ has been released the call is dropped, so `fn` does not run on a dead `this`.
std::function<void()> ProcedureUpdatableMode::Guarded(std::function<void()> fn) {
  return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

// The same guard for callbacks with arguments, which are moved on to `fn`.
template <class... A>
std::function<void(A...)> ProcedureUpdatableMode::Guarded(std::function<void(A...)> fn) {
  return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](A... args) {
    if (!alive.expired()) fn(std::move(args)...);
  };
}

void ProcedureUpdatableMode::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  // Entering again must not see the results of an earlier run; a leftover true here would skip the
  // update. The two address counters are not reset, so the rotation of download addresses carries
  // on.
  m_UpdateAllComplete = false;
  m_UpdateTotalZipLength = 0;
  m_UpdateCount = 0;
  m_UpdateErrorCount = 0;
  m_UpdateSuccessCount = 0;
  m_UpdateLengthData.clear();
  Framework::ResourceComponent* resource = ClientApp::Resource();
  const BuildConfig& config = BuildConfig::Current();
  // The key and the address are in place before the request below, which starts the chain that
  // uses the resource component.
  resource->SetVersionListPublicKey(config.VersionListPublicKey());
  // An address set earlier is kept; the configured one is just the fallback.
  if (resource->UpdatePrefixUri().empty()) resource->SetUpdatePrefixUri(config.ResourceServerPrefix());
  // Subscribed before the first request, so no update event can come ahead of its handler.
  Subscribe(true);
  RequestServerInfo();
}

void ProcedureUpdatableMode::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                      float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  if (!m_UpdateAllComplete) return;
  // The next procedure is found by its registered name, so this code needs no include of it.
  const Reflect::TypeInfo* next = Reflect::Registry::Find("Game.Runtime.ProcedurePreLoad");
  if (next == nullptr) {
    Engine::Debug::LogError("ProcedureUpdatableMode: no procedure Game.Runtime.ProcedurePreLoad");
    // Lowering the flag makes the error appear once instead of on each update.
    m_UpdateAllComplete = false;
    return;
  }
  ChangeState(procedureOwner, *next);
}

void ProcedureUpdatableMode::OnLeave(Framework::ProcedureOwner& procedureOwner, bool isShutdown) {
  // The handlers point at this object, so they are removed while it still exists.
  Subscribe(false);
  ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureUpdatableMode::Subscribe(bool on) {
  // A repeated call with the same value does nothing, which prevents double subscription.
  if (subscribed_ == on) return;
  Framework::EventComponent* events = ClientApp::Event();
  // Returns before subscribed_ changes, so the flag keeps telling what was really done and a later
  // call can try again.
  if (events == nullptr) return;
  subscribed_ = on;
  using Framework::EventHandler;
  // One table serves both directions, so an event added here is subscribed and unsubscribed alike.
  const std::pair<int, EventHandler> handlers[] = {
      {Framework::ResourceUpdateStartEventArgs::EventId(),
       EventHandler::Of(this, &ProcedureUpdatableMode::OnResourceUpdateStart)},
      {Framework::ResourceUpdateChangedEventArgs::EventId(),
       EventHandler::Of(this, &ProcedureUpdatableMode::OnResourceUpdateChanged)},
      {Framework::ResourceUpdateSuccessEventArgs::EventId(),
       EventHandler::Of(this, &ProcedureUpdatableMode::OnResourceUpdateSuccess)},
      {Framework::ResourceUpdateFailureEventArgs::EventId(),
       EventHandler::Of(this, &ProcedureUpdatableMode::OnResourceUpdateFailure)}};
  for (const auto& [id, handler] : handlers) {
    if (on)
      events->Subscribe(id, handler);
    else if (events->Check(id, handler))  // a pool shut down first has dropped them
      events->Unsubscribe(id, handler);
  }
}

void ProcedureUpdatableMode::RequestServerInfo() {
  if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
    // OK runs the whole method again, so the network is tested afresh and the box returns as long
    // as there is none.
    okBox(1000, Guarded([this] { RequestServerInfo(); }));
    return;
  }
  LoadingUILogic* ui = loading();
  if (ui != nullptr) {
    ui->ShowWait(true);
    // With a maximum of 1 the title stays free of byte counts, and the bar starts empty.
    ui->SetProgress(Lang::GetLang(1004), 0, 1);
  }
  // Shared by a failed request and by a reply that cannot be used. It captures `this` unguarded,
  // so it may be called only from within the guarded callbacks below.
  auto failed = [this](const std::string& message) {
    Engine::Debug::LogWarning("ProcedureUpdatableMode: version request failed: " + message);
    if (LoadingUILogic* ui = loading()) ui->ShowWait(false);
    okBox(1003, Guarded([this] { RequestServerInfo(); }));
  };
  ResourceExtension::RequestVersion(
      ClientApp::Resource(),
      Guarded(std::function<void(Reflect::Ref<ResourceVersionInfo>, Reflect::Ref<ResourceVersionInfo>)>(
          [this, failed](Reflect::Ref<ResourceVersionInfo> info, Reflect::Ref<ResourceVersionInfo>) {
            // A missing record or a malformed version throws on the way through OnVersionReply.
            // Catching it here turns it into the same retry box as a failed request.
            try {
              OnVersionReply(info);
            } catch (const std::exception& e) {
              failed(e.what());
            }
          })),
      Guarded(std::function<void(std::string)>([failed](std::string message) { failed(message); })));
}

void ProcedureUpdatableMode::OnVersionReply(const Reflect::Ref<ResourceVersionInfo>& info) {
  if (LoadingUILogic* ui = loading()) ui->ShowWait(false);
  // Caught in RequestServerInfo, which offers the retry.
  if (!info) throw std::runtime_error("the version reply holds no record");
  // A nonzero value goes straight on to the version check; with 0 the player is asked first.
  if (info->whiteList != 0) {
    CheckVersionInfo(*info);
    return;
  }
  // The reference to the record is captured along with the question, so the record is still there
  // when the answer comes.
  if (LoadingUILogic* ui = loading())
    ui->YesNOBox(Lang::GetLang(2005), Guarded(std::function<void(bool)>([this, info](bool yes) {
                   if (yes) {
                     // The click comes long after RequestServerInfo's own try block has ended, so
                     // errors from the check need a handler of their own here.
                     try {
                       CheckVersionInfo(*info);
                     } catch (const std::exception& e) {
                       Engine::Debug::LogWarning(std::string("ProcedureUpdatableMode: ") + e.what());
                       okBox(1003, Guarded([this] { RequestServerInfo(); }));
                     }
                     return;
                   }
                   // After a No the white list is switched off first, so the new request is made
                   // under the changed setting.
                   ResourceExtension::SetIsUsedWhiteList(ClientApp::Resource(), false);
                   RequestServerInfo();
                 })));
}

// Reads appUpdateUrl in three forms: empty for no app update, a bare address, or
// "version|address". With "1.3.0|address" and an installed 1.2.5, the third component is not
// reached: 2 is less than 3, so the app counts as older. A malformed version throws from
// ParseVersion to the caller, which offers a retry.
void ProcedureUpdatableMode::CheckVersionInfo(const ResourceVersionInfo& info) {
  const std::string& appUpdateUrl = info.appUpdateUrl;
  if (appUpdateUrl.empty()) return CheckVersion();
  const std::vector<std::string> parts = split(appUpdateUrl, '|');
  if (parts.size() < 2) {
    okBox(1002, [appUpdateUrl] { openAndQuit(appUpdateUrl); });
    return CheckVersion();
  }
  const std::vector<int> offered = ParseVersion(parts[0]);
  const std::string& address = parts[1];
  const bool older = CompareVersions(ParseVersion(Engine::Application::version()), offered) < 0;
  // An app that is up to date, or an offer with no address to open, goes straight on to the
  // resources.
  if (!older || address.empty()) return CheckVersion();
  if (info.forceUpdateApp != 0) {
    okBox(1002, [address] { openAndQuit(address); });
    // A forced update ends the chain here: CheckVersion is not called, so the player can only open
    // the address and quit.
    return;
  }
  // Written back from the parsed numbers, so that the stored skip and a later offer match even if
  // the server spells the version differently.
  const std::string offeredText = NormalizedVersion(offered);
  if (SkippedRecently(offeredText)) return CheckVersion();
  if (LoadingUILogic* ui = loading())
    ui->YesNOBox(Lang::GetLang(1001), Guarded(std::function<void(bool)>([this, address, offeredText](bool yes) {
                   if (yes) return openAndQuit(address);
                   if (Framework::SettingComponent* settings = ClientApp::Setting()) {
                     // Stored as "version|ticks", for example "1.3.0|" followed by the current
                     // ticks; SkippedRecently takes it apart at the same separator.
                     settings->SetString(kSkipForceUpdateApp, offeredText + "|" + std::to_string(NowTicks()));
                     settings->Save();
                   }
                   CheckVersion();
                 })));
}

// True while the player's No to this very version is younger than kSkipTicks. Missing or
// unreadable records count as not skipped, so in doubt the question is asked again.
bool ProcedureUpdatableMode::SkippedRecently(const std::string& offered) {
  Framework::SettingComponent* settings = ClientApp::Setting();
  if (settings == nullptr || !settings->HasSetting(kSkipForceUpdateApp)) return false;
  const std::string skip = settings->GetString(kSkipForceUpdateApp);
  if (skip.empty()) return false;
  const std::vector<std::string> parts = split(skip, '|');
  if (parts.size() < 2) {
    // A value without the separator cannot be a valid record, so it is removed instead of being
    // parsed again at the next start.
    settings->RemoveSetting(kSkipForceUpdateApp);
    return false;
  }
  std::int64_t ticks = 0;
  // A skip belongs to one version; a different offer brings the question back at once.
  if (parts[0] != offered || !wholeNumber(parts[1], ticks)) return false;
  const std::int64_t age = NowTicks() - ticks;
  // A stamp that lies in the future, as after the device clock was set back, gives a negative age
  // and must not silence the question.
  return age >= 0 && age < kSkipTicks;
}

void ProcedureUpdatableMode::CheckVersion() {
  Reflect::Ref<ResourceVersionInfo> info = ResourceExtension::GetVersionInfo(ClientApp::Resource());
  if (!info) return;
  Framework::ResourceComponent* resource = ClientApp::Resource();
  if (const auto n = static_cast<int>(info->updateUrlList.size()); n > 0) {
    // The counter goes up on each pass, so a retry takes the next address: with three addresses
    // the passes use 0, 1, 2 and then 0 again.
    resource->SetUpdatePrefixUri(info->updateUrlList[static_cast<std::size_t>(m_CheckVersionCount % n)]);
    ++m_CheckVersionCount;
  }
  // Made of the app version, the generic version and the patch number, joined by dots.
  ClientApp::Version =
      Engine::Application::version() + "." + ClientApp::GenericVersion() + "." + std::to_string(info->patchNo);
  if (LoadingUILogic* ui = loading()) ui->SetVer("ver." + *ClientApp::Version);
  // Only an outdated version list has to be fetched first; otherwise the current one is good
  // enough for the resource check.
  if (resource->CheckVersionList(info->patchNo) != Framework::CheckVersionListResult::NeedUpdate)
    return CheckResources();
  resource->UpdateVersionList(
      info->versionListLength, info->versionListHashCode, info->versionListZipLength, info->versionListZipHashCode,
      Guarded(std::function<void(const std::string&, const std::string&)>(
          [this](const std::string&, const std::string&) { CheckResources(); })),
      Guarded(std::function<void(const std::string&, const std::string&)>(
          [this](const std::string& uri, const std::string& error) {
            Engine::Debug::LogWarning("ProcedureUpdatableMode: version list update from " + uri + " failed: " + error);
            // The retry goes back through CheckVersion and not just the download, so that the
            // address rotates.
            okBox(1006, Guarded([this] { CheckVersion(); }));
          })));
}

void ProcedureUpdatableMode::CheckResources() {
  Reflect::Ref<ResourceVersionInfo> info = ResourceExtension::GetVersionInfo(ClientApp::Resource());
  Framework::ResourceComponent* resource = ClientApp::Resource();
  // Without a record the address set earlier stays in use. This rotation has its own counter, so
  // retries of the version list do not shift it.
  if (info) {
    if (const auto n = static_cast<int>(info->updateUrlList.size()); n > 0) {
      resource->SetUpdatePrefixUri(info->updateUrlList[static_cast<std::size_t>(m_CheckResourcesCount % n)]);
      ++m_CheckResourcesCount;
    }
  }
  resource->CheckResources(Guarded(std::function<void(bool, int, int, std::int64_t, std::int64_t)>(
                               [this](bool need, int, int count, std::int64_t total, std::int64_t totalZip) {
                                 OnResourcesChecked(need, count, total, totalZip);
                               })),
                           // Without a finished check nothing is known to download: the version check starts over.
                           Guarded(std::function<void(const std::string&)>([this](const std::string& error) {
                             Engine::Debug::LogWarning("ProcedureUpdatableMode: resource check failed: " + error);
                             okBox(1006, Guarded([this] { CheckVersion(); }));
                           })));
}

void ProcedureUpdatableMode::OnResourcesChecked(bool needUpdate, int updateCount, std::int64_t totalLength,
                                                std::int64_t totalZipLength) {
  // The check can run more than once per entry, after a retry, so the tallies of an earlier pass
  // are cleared here too.
  m_UpdateSuccessCount = 0;
  m_UpdateErrorCount = 0;
  m_UpdateCount = updateCount;
  m_UpdateTotalZipLength = totalZipLength;
  m_UpdateLengthData.clear();
  if (!needUpdate) {
    // Sets the flag and leaves the change of state to OnUpdate, as this callback has no procedure
    // owner to hand to ChangeState.
    m_UpdateAllComplete = true;
    return;
  }
  // The bar counts in zipped bytes, the same measure the success event reports, while the size
  // shown in the questions comes from totalLength.
  if (LoadingUILogic* ui = loading()) ui->SetProgress(Lang::GetLang(1007), 0, totalZipLength);
  const std::string sizeText = MathUtillty::GetSizeString(static_cast<float>(totalLength));
  // Whole megabytes, rounded down: 6000000 bytes give 5.
  const std::int64_t sizeMB = totalLength / kBytesPerMB;
  const std::string& platform = Engine::Application::platform();
  // The question about free space is put on the two mobile platforms; elsewhere the download step
  // follows directly.
  if (platform != "Android" && platform != "IPhonePlayer") return BeginDownload(sizeText, sizeMB);
  AskFreeSpace(totalLength, sizeText, sizeMB);
}

void ProcedureUpdatableMode::AskFreeSpace(std::int64_t totalLength, const std::string& sizeText, std::int64_t sizeMB) {
  OrvoSDK::OrvoSdkHelper::GetInstance()->Execute(
      "GetFreeDiskSpace",
      Guarded(std::function<void(int, std::string)>([this, totalLength, sizeText, sizeMB](int, std::string data) {
        std::int64_t free = 0;
        // An answer that is no number says nothing about the space: the download goes on as with no answer.
        if (!wholeNumber(data, free)) {
          Engine::Debug::LogWarning("ProcedureUpdatableMode: the free space answer \"" + data + "\" is no number");
          free = 0;
        }
        // Below 1 stands for an unknown amount and does not hold the download up. Free space equal
        // to totalLength is enough; one byte less brings up the question.
        if (free < 1 || free >= totalLength) return BeginDownload(sizeText, sizeMB);
        if (LoadingUILogic* ui = loading())
          ui->YesNOBox(Lang::GetLang(1008, {sizeText}),
                       Guarded(std::function<void(bool)>([this, sizeText, sizeMB](bool yes) {
                         if (yes)
                           BeginDownload(sizeText, sizeMB);
                         else
                           Engine::Application::Quit();
                       })));
      })));
}

void ProcedureUpdatableMode::BeginDownload(const std::string& sizeText, std::int64_t sizeMB) {
  const bool mobileData =
      Engine::Application::internetReachability() == Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  // sizeMB is rounded down, so the question starts at a full 6 MB: 5.9 MB arrives here as 5 and
  // downloads without asking.
  if (!mobileData || sizeMB <= kMobileDataLimitMB) return Download();
  if (LoadingUILogic* ui = loading())
    ui->YesNOBox(Lang::GetLang(1009, {sizeText}), Guarded(std::function<void(bool)>([this](bool yes) {
                   if (yes)
                     Download();
                   else
                     Engine::Application::Quit();
                 })));
}

void ProcedureUpdatableMode::Download() {
  // The speed label is live just while the download runs; the callback switches it off for success
  // and failure alike, before a retry box can open.
  if (LoadingUILogic* ui = loading()) ui->IsShowSpeed = true;
  ClientApp::Resource()->UpdateResources(Guarded(std::function<void(bool)>([this](bool allSucceeded) {
    if (LoadingUILogic* ui = loading()) ui->IsShowSpeed = false;
    if (!allSucceeded) {
      // OK starts this method over, which switches the speed display on again and asks for the
      // update anew.
      okBox(1005, Guarded([this] { Download(); }));
      return;
    }
    // Raised only once the whole update has succeeded, since OnUpdate leaves the procedure as soon
    // as it sees the flag.
    m_UpdateAllComplete = true;
  })));
}

// The pointer leads into m_UpdateLengthData, so use it before entries are added or removed. Null
// means the file has no entry yet.
UpdateLengthData* ProcedureUpdatableMode::Find(const std::string& name) {
  for (UpdateLengthData& data : m_UpdateLengthData)
    if (data.Name == name) return &data;
  return nullptr;
}

void ProcedureUpdatableMode::RefreshProgress() {
  // Added up afresh each time instead of kept as a running total, so a restarted or dropped file
  // corrects the figure by itself: with files at 300 and 200 bytes, dropping the second takes the
  // bar from 500 to 300.
  std::int64_t sum = 0;
  for (const UpdateLengthData& data : m_UpdateLengthData) sum += data.Length;
  if (LoadingUILogic* ui = loading()) ui->SetProgress(Lang::GetLang(1007), sum, m_UpdateTotalZipLength);
}

void ProcedureUpdatableMode::OnResourceUpdateStart(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ResourceUpdateStartEventArgs&>(e);
  if (UpdateLengthData* data = Find(args.Name)) {
    // A file that starts again begins from zero, so its earlier bytes must not be counted on top;
    // keeping one entry per name prevents double counting.
    data->Length = 0;
    RefreshProgress();
    return;
  }
  m_UpdateLengthData.emplace_back(args.Name);
}

void ProcedureUpdatableMode::OnResourceUpdateChanged(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ResourceUpdateChangedEventArgs&>(e);
  // The length is narrowed to int, so a single file has to stay below 2 GB for its figure to hold.
  if (UpdateLengthData* data = Find(args.Name)) data->Length = static_cast<int>(args.CurrentLength);
  RefreshProgress();
}

void ProcedureUpdatableMode::OnResourceUpdateSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ResourceUpdateSuccessEventArgs&>(e);
  // Sets the full zipped length, so a finished file counts completely even if its last change
  // event reported less.
  if (UpdateLengthData* data = Find(args.Name)) data->Length = static_cast<int>(args.ZipLength);
  ++m_UpdateSuccessCount;
  RefreshProgress();
}

void ProcedureUpdatableMode::OnResourceUpdateFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ResourceUpdateFailureEventArgs&>(e);
  // With the retries used up the file is counted as an error and its entry stays; the retry box
  // comes from Download's callback. Before that point the entry is dropped, and the start event of
  // the next attempt adds it again from zero.
  if (args.RetryCount >= args.TotalRetryCount) {
    ++m_UpdateErrorCount;
    return;
  }
  std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& data) { return data.Name == args.Name; });
  RefreshProgress();
}

void ProcedureUpdatableMode::Bind(Reflect::ClassBuilder<ProcedureUpdatableMode>& b) {
  // Publishes the progress fields and counters but none of the steps, so the order of the chain
  // stays in this class.
  b.Field("m_UpdateTotalZipLength", &ProcedureUpdatableMode::m_UpdateTotalZipLength)
      .Field("m_UpdateSuccessCount", &ProcedureUpdatableMode::m_UpdateSuccessCount)
      .Field("m_UpdateAllComplete", &ProcedureUpdatableMode::m_UpdateAllComplete)
      .Field("m_UpdateCount", &ProcedureUpdatableMode::m_UpdateCount)
      .Field("m_UpdateErrorCount", &ProcedureUpdatableMode::m_UpdateErrorCount)
      .Field("m_CheckVersionCount", &ProcedureUpdatableMode::m_CheckVersionCount)
      .Field("m_CheckResourcesCount", &ProcedureUpdatableMode::m_CheckResourcesCount);
}

}  // namespace Game::Runtime
