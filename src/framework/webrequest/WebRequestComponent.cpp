/*
 * Turns web requests into transfers on a TransferQueue and reports how they go as pooled events on
 * the event component. Each AddWebRequest overload builds a request, and Add gives it handlers
 * that share one Pending record with the id, address, user data and the reply gathered so far. The
 * step registered in Awake pumps the queue, and the handlers run from there, so a request added
 * before Awake waits until the first pump. OnDestroy ends both the step and the transfers, because
 * the handlers hold a plain pointer to the component.
 */
#include "framework/webrequest/WebRequestComponent.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "framework/event/EventComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/reference/ReferencePool.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestStartEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"

namespace Framework {
namespace {

// Percent-encodes a form name or value: "a b&c" becomes "a%20b%26c", so a '&' or '=' inside a
// value cannot be taken for a separator. The text curl returns belongs to curl's allocator and has
// to go back through curl_free.
std::string escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) throw std::bad_alloc();
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

std::string formValue(const std::string& name, const Reflect::Variant& value) {
  switch (value.Kind()) {
    case Reflect::VariantKind::String: return value.AsString();
    case Reflect::VariantKind::Int: return std::to_string(value.AsInt());
    case Reflect::VariantKind::Bool: return value.AsBool() ? "true" : "false";
    case Reflect::VariantKind::Float: {
      char text[32];
      // std::to_chars writes the shortest digits that read back as the same value, whatever the
      // locale. It adds no terminating zero, so the string is cut at the returned end.
      auto [end, ec] = std::to_chars(text, text + sizeof text, value.AsFloat());
      return std::string(text, end);
    }
    // Other kinds, such as a nested table, throw while the body is still being built, so a request
    // with a bad field is not queued at all.
    default:
      throw std::invalid_argument("form field '" + name + "': a string, number or boolean expected, got " +
                                  value.KindName());
  }
}

// Joins the fields as name=value pairs: a = 1 and b = "x y" give "a=1&b=x%20y". No fields give an
// empty body, which is still a POST because the body is set.
std::string formEncode(const Reflect::VariantMap& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least its '=', so the body is empty for the first field alone, even when
    // that field's name and value are both empty.
    if (!body.empty()) body += '&';
    body += escape(name) + '=' + escape(formValue(name, value));
  }
  return body;
}

// Takes an event object from the pool, fills it with the id and the given fields and hands it to
// the event component. Without that component the report is logged as an error and dropped; the
// transfer itself is not affected.
template <class Args, class... A>
void fire(WebRequestComponent* sender, int serialId, A&&... fields) {
  EventComponent* events = GameEntry::GetComponent<EventComponent>();
  if (events == nullptr) {
    Engine::Debug::LogError("Web request " + std::to_string(serialId) + ": no event component to report to.");
    return;
  }
  Reflect::Ref<Args> e = ReferencePool::Acquire<Args>();
  e->Fill(serialId, std::forward<A>(fields)...);
  events->Fire(sender, std::move(e));
}

}  // namespace

// What a request's handlers need between calls. They own it jointly, so it lives as long as one of
// them does.
struct WebRequestComponent::Pending {
  int serialId = 0;
  std::string uri;
  std::any userData;
  Reflect::Bytes reply;
};

WebRequestComponent::WebRequestComponent() : queue_(std::make_unique<TransferQueue>(TransferQueue::Settings{})) {}

WebRequestComponent::~WebRequestComponent() = default;

void WebRequestComponent::Awake() {
  GameFrameworkComponent::Awake();
  pumpStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::WebRequests,
                                          "Framework.WebRequestComponent", [this] { Pump(); });
}

// The step goes first so that no pump follows, then the transfers, whose handlers would otherwise
// keep pointing at a destroyed component. The queue object itself stays, so the counts can still
// be asked for.
void WebRequestComponent::OnDestroy() {
  pumpStep_.Reset();
  queue_->RemoveAll();
  GameFrameworkComponent::OnDestroy();
}

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, std::any userData) {
  TransferQueue::Request request;
  request.url = webRequestUri;
  return Add(std::move(request), std::move(userData));
}

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, const Reflect::Bytes& postData,
                                       std::any userData) {
  TransferQueue::Request request;
  request.url = webRequestUri;
  // Setting the body makes this a POST even when there are no bytes to send.
  request.body = std::string(postData.begin(), postData.end());
  request.contentType = "application/octet-stream";
  return Add(std::move(request), std::move(userData));
}

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, const Reflect::VariantMap& formFields,
                                       std::any userData) {
  TransferQueue::Request request;
  request.url = webRequestUri;
  request.body = formEncode(formFields);
  request.contentType = "application/x-www-form-urlencoded";
  return Add(std::move(request), std::move(userData));
}

bool WebRequestComponent::RemoveWebRequest(int serialId) { return queue_->Remove(serialId); }

void WebRequestComponent::RemoveAllWebRequests() { queue_->RemoveAll(); }

int WebRequestComponent::Add(TransferQueue::Request request, std::any userData) {
  auto pending = std::make_shared<Pending>();
  pending->uri = request.url;
  pending->userData = std::move(userData);
  TransferQueue::Handlers handlers;
  handlers.started = [this, pending] {
    // The user data is copied here, since the success or failure event needs it again.
    fire<WebRequestStartEventArgs>(this, pending->serialId, pending->uri, pending->userData);
  };
  handlers.received = [pending](const char* data, std::size_t size) {
    // The reply comes in pieces, which are appended in order; the empty text returned tells the
    // queue to go on.
    pending->reply.insert(pending->reply.end(), data, data + size);
    return std::string();
  };
  // The last handler to run, so the reply and the user data can be moved out. The status is
  // ignored because the error text already names one outside 2xx.
  handlers.finished = [this, pending](const std::string& error, long) {
    if (error.empty())
      fire<WebRequestSuccessEventArgs>(this, pending->serialId, pending->uri, std::move(pending->reply),
                                       std::move(pending->userData));
    else
      fire<WebRequestFailureEventArgs>(this, pending->serialId, pending->uri, error, std::move(pending->userData));
  };
  // The id is known only once the queue has taken the handlers, so they read it from the shared
  // record. This relies on the queue not calling a handler inside its Add.
  pending->serialId = queue_->Add(std::move(request), std::move(handlers));
  return pending->serialId;
}

// Copies the scene fields into the queue's settings before each pump, so a value changed by a
// setter is in place for the next one.
void WebRequestComponent::Pump() {
  TransferQueue::Settings& settings = queue_->settings();
  settings.stallTimeout = m_Timeout;
  settings.connectTimeout = m_ConnectTimeout;
  settings.deadline = m_Deadline;
  // The queue takes 0 for no limit, so a negative field such as -1 is raised to 0.
  settings.maxReplySize = std::max(0, m_MaxReplySize);
  settings.maxRunning = m_WebRequestAgentCount;
  settings.caFile = m_CaFile;
  queue_->Pump();
}

void WebRequestComponent::Bind(Reflect::ClassBuilder<WebRequestComponent>& b) {
  using Self = WebRequestComponent;
  b.Field("m_Timeout", &Self::m_Timeout)
      .Field("m_ConnectTimeout", &Self::m_ConnectTimeout)
      .Field("m_Deadline", &Self::m_Deadline)
      .Field("m_MaxReplySize", &Self::m_MaxReplySize)
      .Field("m_WebRequestAgentCount", &Self::m_WebRequestAgentCount)
      .Field("m_CaFile", &Self::m_CaFile)
      .Property("WaitingCount", &Self::WaitingCount)
      .Property("WorkingCount", &Self::WorkingCount)
      .Method("RemoveWebRequest", &Self::RemoveWebRequest, {"serialId"})
      .Method("RemoveAllWebRequests", &Self::RemoveAllWebRequests);
  // Scripts pass the body as nil (a GET), a table of form fields or a string of bytes.
  b.Method(
       "AddWebRequest",
       +[](Self* s, const std::string& uri, std::optional<Reflect::VariantMap> form, const std::any& userData) {
         // An unset form picks the GET; a form that is set but empty still goes out as a POST.
         return form ? s->AddWebRequest(uri, *form, userData) : s->AddWebRequest(uri, userData);
       },
       {"webRequestUri", {"wwwForm", nullptr}, {"userData", nullptr}})
      .Method(
          "AddWebRequest",
          +[](Self* s, const std::string& uri, const Reflect::Bytes& body, const std::any& userData) {
            return s->AddWebRequest(uri, body, userData);
          },
          {"webRequestUri", "postData", "userData"});
}

}  // namespace Framework
