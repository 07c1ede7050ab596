#pragma once
// The start-up procedure of the updatable resource mode: asks the version
// server for this device's record, offers or forces an application update,
// brings the version list and the resources up to date (asking about free
// space and mobile data first) with a progress bar, then leaves for
// preloading. Every prompt and failure is a box of the loading screen; every
// failure box leads back to the step that failed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ProcedureBase.h"
#include "game/update/UpdateLengthData.h"

namespace Framework {
class GameEventArgs;
}

namespace Game::Runtime {

class ResourceVersionInfo;

class ProcedureUpdatableMode : public ProcedureBase {
  REFLECT_CLASS(ProcedureUpdatableMode, ProcedureBase)
 public:
  static constexpr const char* kSkipForceUpdateApp = "SkipForceUpdateApp";
  // 24 hours in ticks of 100 nanoseconds.
  static constexpr std::int64_t kSkipTicks = 864000000000;

  ProcedureUpdatableMode();
  ~ProcedureUpdatableMode() override;

  bool UseNative() const override { return true; }

  // Local time in ticks of 100 nanoseconds since the first day of year 1.
  static std::int64_t NowTicks();
  // Replaces the clock NowTicks reads (none: the system's), so a refusal can be aged.
  static void SetClock(std::function<std::int64_t()> clock);
  // The components of a dotted version ("1.10.0"); throws std::invalid_argument
  // naming the text when it is not two to four whole numbers.
  static std::vector<int> ParseVersion(const std::string& text);
  // Negative, zero or positive as `a` is older, the same or newer than `b`.
  static int CompareVersions(const std::vector<int>& a, const std::vector<int>& b);
  static std::string NormalizedVersion(const std::vector<int>& version);

  std::vector<UpdateLengthData> m_UpdateLengthData;
  std::int64_t m_UpdateTotalZipLength = 0;
  int m_UpdateSuccessCount = 0;
  bool m_UpdateAllComplete = false;
  int m_UpdateCount = 0;
  int m_UpdateErrorCount = 0;
  int m_CheckVersionCount = 0;
  int m_CheckResourcesCount = 0;

  static void Bind(Reflect::ClassBuilder<ProcedureUpdatableMode>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

 private:
  void RequestServerInfo();
  void OnVersionReply(const Reflect::Ref<ResourceVersionInfo>& info);
  void CheckVersionInfo(const ResourceVersionInfo& info);
  // True when a refusal of `offered` was recorded less than 24 hours ago.
  bool SkippedRecently(const std::string& offered);
  void CheckVersion();
  void CheckResources();
  void OnResourcesChecked(bool needUpdate, int updateCount, std::int64_t totalLength, std::int64_t totalZipLength);
  void AskFreeSpace(std::int64_t totalLength, const std::string& sizeText, std::int64_t sizeMB);
  void BeginDownload(const std::string& sizeText, std::int64_t sizeMB);
  void Download();
  void RefreshProgress();
  UpdateLengthData* Find(const std::string& name);

  void OnResourceUpdateStart(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnResourceUpdateChanged(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnResourceUpdateSuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnResourceUpdateFailure(Reflect::Object* sender, Framework::GameEventArgs& e);
  void Subscribe(bool on);

  // `fn` for a callback that may come after this procedure is gone; it then does nothing.
  std::function<void()> Guarded(std::function<void()> fn);
  template <class... A>
  std::function<void(A...)> Guarded(std::function<void(A...)> fn);

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool subscribed_ = false;
};

}  // namespace Game::Runtime
