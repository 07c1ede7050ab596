/*
 * Owns the channels and the one network thread they share, which is started when the first channel
 * is created. Awake hooks Step into the Update phase, and Step passes the frame's unscaled time to
 * the channels. Channels refer to the thread, so teardown stops the step, then destroys the
 * channels, and only then the thread.
 */
#include "framework/network/NetworkComponent.h"

#include <algorithm>
#include <exception>

#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/network/NetworkThread.h"

namespace Framework {

NetworkComponent::NetworkComponent() = default;

// Repeats OnDestroy's teardown in case that never ran; otherwise DestroyAll finds nothing left.
NetworkComponent::~NetworkComponent() {
  step_.Reset();
  DestroyAll();
}

void NetworkComponent::Awake() {
  GameFrameworkComponent::Awake();
  step_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::NetworkDispatch,
                                      "Framework.NetworkComponent", [this] { Step(); });
}

void NetworkComponent::OnDestroy() {
  step_.Reset();
  DestroyAll();
  GameFrameworkComponent::OnDestroy();
}

NetworkChannel* NetworkComponent::GetNetworkChannel(const std::string& name) const {
  for (const auto& channel : channels_)
    if (channel->Name() == name) return channel.get();
  return nullptr;
}

NetworkChannel* NetworkComponent::CreateNetworkChannel(const std::string& name,
                                                       Reflect::Ref<INetworkChannelHelper> helper) {
  if (!helper) throw GameFrameworkException("Network channel helper is invalid.");
  if (HasNetworkChannel(name)) throw GameFrameworkException("Already exist network channel '" + name + "'.");
  if (!thread_) thread_ = std::make_unique<NetworkThread>();
  // Kept because the move below empties `helper`; the channel's own reference keeps the object
  // alive.
  INetworkChannelHelper* initialize = helper.Get();
  channels_.push_back(std::make_unique<NetworkChannel>(name, std::move(helper), *thread_, this));
  NetworkChannel* channel = channels_.back().get();
  try {
    initialize->Initialize(channel);
  } catch (...) {
    // Searched by pointer, since Initialize may have changed the list. The channel's destructor
    // still calls the helper's Shutdown, which therefore has to cope with an Initialize that
    // threw.
    std::erase_if(channels_, [channel](const auto& c) { return c.get() == channel; });
    throw;
  }
  return channel;
}

bool NetworkComponent::DestroyNetworkChannel(const std::string& name) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c->Name() == name; });
  if (it == channels_.end()) return false;
  // Out of the list before it goes, so that its helper's Shutdown sees it gone.
  std::unique_ptr<NetworkChannel> channel = std::move(*it);
  channels_.erase(it);
  channel.reset();
  return true;
}

void NetworkComponent::Step() {
  // Handlers may create and destroy channels while the step runs.
  stepping_.clear();
  for (const auto& channel : channels_) stepping_.emplace_back(channel.get());
  double elapse = Engine::Time::unscaledDeltaTime();
  // The handle of a channel destroyed during the step yields null and is skipped; a channel
  // created during it waits for the next frame.
  for (const auto& handle : stepping_)
    if (NetworkChannel* channel = handle.Get()) channel->Update(elapse);
}

void NetworkComponent::DestroyAll() {
  // The list is read afresh each round and each channel leaves it before its destructor runs,
  // because a helper's Shutdown may use this component.
  while (!channels_.empty()) {
    std::unique_ptr<NetworkChannel> last = std::move(channels_.back());
    channels_.pop_back();
    last.reset();
  }
  // Last, because each channel's destructor posts to the thread and waits for it.
  thread_.reset();
}

void NetworkComponent::Bind(Reflect::ClassBuilder<NetworkComponent>& b) {
  b.Property("NetworkChannelCount", &NetworkComponent::NetworkChannelCount)
      .Method("HasNetworkChannel", &NetworkComponent::HasNetworkChannel, {"name"})
      .Method("GetNetworkChannel", &NetworkComponent::GetNetworkChannel, {"name"})
      .Method("CreateNetworkChannel", &NetworkComponent::CreateNetworkChannel, {"name", "helper"})
      .Method("DestroyNetworkChannel", &NetworkComponent::DestroyNetworkChannel, {"name"});
}

}  // namespace Framework
