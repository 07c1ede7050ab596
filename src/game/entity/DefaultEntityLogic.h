#pragma once
// The logic of every script-less entity (effects, models shown in the UI):
// it records the entity's layers, scale and rotation at first init and puts
// them back on each hide, and attaches further effect entities to named
// child objects of its own once they are shown.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class DefaultEntityLogic : public Framework::EntityLogic {
  REFLECT_CLASS(DefaultEntityLogic, Framework::EntityLogic)
 public:
  DefaultEntityLogic();
  ~DefaultEntityLogic() override;

  void OnInit(const std::any& userData) override;
  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;

  // Shows an empty effect entity and attaches it, once shown, to this
  // entity's child at `childName` (moved with its active children to
  // `Layer` when given); the effect's id.
  int AttachEntity(const std::string& EffectAssetName, const std::string& group, const std::string& childName);
  int AttachEntity(const std::string& EffectAssetName, const std::string& group, const std::string& childName,
                   int Layer);
  const std::vector<int>& WaitEntitysID() const { return waitEntitysID_; }

  static void Bind(Reflect::ClassBuilder<DefaultEntityLogic>& b);

 private:
  void OnShowEntitySuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  void Unsubscribe();

  std::vector<std::pair<Reflect::Handle<Engine::Transform>, int>> m_OriginalLayerDic;
  Engine::Vector3 InitScale{1, 1, 1};
  Engine::Quaternion InitRotation;
  std::vector<int> waitEntitysID_;
  bool subscribed_ = false;
};

}  // namespace Game::Runtime
