#pragma once
// Web requests: a GET, or a POST of form fields or of bytes, each with user
// data that comes back with its events. AddWebRequest only queues and returns
// the request's serial id; the component's step in the frame (Update phase,
// before the event dispatch) moves the transfers on without blocking and fires
// WebRequestStartEventArgs, then WebRequestSuccessEventArgs or
// WebRequestFailureEventArgs, on the event component, so they are delivered in
// the same frame and never inside the call that added the request.
//
// Scene fields: "m_Timeout" (seconds without a byte before a request fails,
// 30; not above 0: none), "m_Deadline" (seconds from the start to the last
// byte, 120; not above 0: none), "m_MaxReplySize" (bytes of a reply body,
// 16 MiB; not above 0: no limit), "m_ConnectTimeout" (seconds, 10),
// "m_WebRequestAgentCount" (requests at once, 4; the others wait in order),
// "m_CaFile" (a PEM file of the certificate authorities to trust for https;
// empty: the system's).
#include <any>
#include <memory>
#include <string>

#include "engine/frame/FrameStep.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/webrequest/TransferQueue.h"
#include "reflect/Bytes.h"
#include "reflect/Variant.h"

namespace Framework {

class WebRequestComponent : public GameFrameworkComponent {
  REFLECT_CLASS(WebRequestComponent, GameFrameworkComponent)

 public:
  WebRequestComponent();
  ~WebRequestComponent() override;

  int AddWebRequest(const std::string& webRequestUri, std::any userData = {});
  int AddWebRequest(const std::string& webRequestUri, const Reflect::Bytes& postData, std::any userData = {});
  // Fields are sent form-encoded in their order; a value must be a string, a
  // number or a boolean (std::invalid_argument naming the field otherwise).
  int AddWebRequest(const std::string& webRequestUri, const Reflect::VariantMap& formFields, std::any userData = {});
  // A removed request fires no more events. False for an unknown id.
  bool RemoveWebRequest(int serialId);
  void RemoveAllWebRequests();

  int WaitingCount() const { return queue_->WaitingCount(); }
  int WorkingCount() const { return queue_->RunningCount(); }

  void SetTimeout(float seconds) { m_Timeout = seconds; }
  void SetConnectTimeout(float seconds) { m_ConnectTimeout = seconds; }
  void SetDeadline(float seconds) { m_Deadline = seconds; }
  void SetMaxReplySize(int bytes) { m_MaxReplySize = bytes; }
  void SetCaFile(std::string path) { m_CaFile = std::move(path); }

  static void Bind(Reflect::ClassBuilder<WebRequestComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Pending;

  int Add(TransferQueue::Request request, std::any userData);
  void Pump();

  float m_Timeout = 30;
  float m_ConnectTimeout = 10;
  float m_Deadline = 120;
  // A reply is held in memory whole, so it is bounded.
  int m_MaxReplySize = 16 * 1024 * 1024;
  int m_WebRequestAgentCount = 4;
  std::string m_CaFile;
  std::unique_ptr<TransferQueue> queue_;
  Engine::FrameStep pumpStep_;
};

}  // namespace Framework
