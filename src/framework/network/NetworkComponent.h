#pragma once
// The framework's network channels by name, reached as ClientApp.Network. The
// component owns its channels and the network thread they share, which starts
// with the first channel. Its frame step runs in the Update phase just before
// the event dispatch (FrameStepOrder::NetworkDispatch), so that the events it
// raises are delivered in the same frame. Destroying a channel, or the component, shuts sockets and
// the thread down; nothing received is handled afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/FrameStep.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/NetworkChannel.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Framework {

class NetworkThread;

class NetworkComponent : public GameFrameworkComponent {
  REFLECT_CLASS(NetworkComponent, GameFrameworkComponent)

 public:
  NetworkComponent();
  ~NetworkComponent() override;

  int NetworkChannelCount() const { return static_cast<int>(channels_.size()); }
  bool HasNetworkChannel(const std::string& name) const { return GetNetworkChannel(name) != nullptr; }
  NetworkChannel* GetNetworkChannel(const std::string& name) const;
  // Calls the helper's Initialize with the new channel. A name in use, or no
  // helper, is refused.
  NetworkChannel* CreateNetworkChannel(const std::string& name, Reflect::Ref<INetworkChannelHelper> helper);
  // False when no channel has that name.
  bool DestroyNetworkChannel(const std::string& name);

  static void Bind(Reflect::ClassBuilder<NetworkComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Step();
  void DestroyAll();

  std::unique_ptr<NetworkThread> thread_;
  std::vector<std::unique_ptr<NetworkChannel>> channels_;  // in creation order
  std::vector<Reflect::Handle<NetworkChannel>> stepping_;
  Engine::FrameStep step_;
};

}  // namespace Framework
