#pragma once
// Downloads to files. The bytes stream to the file as they arrive. A file that
// already exists at the download path is taken as the start of the download:
// only the rest is asked for, and if the server sends the whole file instead,
// it replaces what was there. A partial file stays after a failure, so the
// next download of it resumes; one the server cannot continue (status 416) is
// removed. Verifying what was downloaded is the caller's job.
//
// AddDownload only queues; the component's step in the frame (Update phase,
// after the web requests) moves the transfers on without blocking and calls
// the callbacks: start once, update at most once a frame while bytes arrive,
// then success or failure. CurrentSpeed is the bytes per second received over
// the last second, by every download together.
//
// Scene fields: "m_DownloadAgentCount" (downloads at once, 8),
// "m_Timeout" (seconds without a byte before a download fails, 30),
// "m_ConnectTimeout" (seconds, 10), "m_CaFile" (as the web-request component's).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/frame/FrameStep.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/webrequest/DownloadSpeed.h"
#include "framework/webrequest/TransferQueue.h"

namespace Framework {

class DownloadComponent : public GameFrameworkComponent {
  REFLECT_CLASS(DownloadComponent, GameFrameworkComponent)

 public:
  struct Callbacks {
    // The length the file has at the start: the bytes a resume keeps.
    std::function<void(int serialId, std::int64_t currentLength)> start;
    std::function<void(int serialId, std::int64_t currentLength)> update;
    std::function<void(int serialId, std::int64_t length)> success;
    std::function<void(int serialId, const std::string& errorMessage)> failure;
  };

  DownloadComponent();
  ~DownloadComponent() override;

  // Missing folders of the path are created. A file that would grow past
  // `maxLength` bytes (0: no limit) fails the download at once and is removed,
  // so a server that sends more than it should cannot fill the disk.
  int AddDownload(std::string downloadPath, std::string downloadUri, Callbacks callbacks, std::int64_t maxLength = 0);
  // A removed download calls no more callbacks; its partial file stays.
  bool RemoveDownload(int serialId);
  void RemoveAllDownloads();

  float CurrentSpeed() const { return currentSpeed_; }
  int WaitingCount() const { return queue_->WaitingCount(); }
  int WorkingCount() const { return queue_->RunningCount(); }

  void SetDownloadAgentCount(int count) { m_DownloadAgentCount = count; }
  void SetTimeout(float seconds) { m_Timeout = seconds; }

  static void Bind(Reflect::ClassBuilder<DownloadComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Active;

  void Pump();
  void Received(std::int64_t bytes);

  int m_DownloadAgentCount = 8;
  float m_Timeout = 30;
  float m_ConnectTimeout = 10;
  std::string m_CaFile;
  std::unique_ptr<TransferQueue> queue_;
  std::map<int, std::shared_ptr<Active>> active_;
  DownloadSpeed speed_;
  float currentSpeed_ = 0;
  Engine::FrameStep pumpStep_;
};

}  // namespace Framework
