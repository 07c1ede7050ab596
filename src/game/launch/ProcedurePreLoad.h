#pragma once
// Loads every asset the preload list names and routes each by its path:
// shader variant collections are warmed up, scripts decrypted into the script
// store, behavior assets registered, videos written out as files; the rest
// stays with the preload component. Then hands over to ProcedureLua. The list
// or an asset that keeps failing shows a box on the loading screen: Yes loads
// it again, No quits.
#include "game/core/ProcedureBase.h"

namespace Engine {
class Object;
}

namespace Framework {
class GameEventArgs;
}

namespace Game::Runtime {

class ProcedurePreLoad : public ProcedureBase {
  REFLECT_CLASS(ProcedurePreLoad, ProcedureBase)
 public:
  static constexpr int kListLoadAttempts = 3;

  bool UseNative() const override { return true; }

  bool isDone = false;

  static void Bind(Reflect::ClassBuilder<ProcedurePreLoad>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

 private:
  void LoadList();
  void OnListLoaded(Engine::Object* list);
  void OnPreLoadComplete(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnPreLoadAllComplete(Reflect::Object* sender, Framework::GameEventArgs& e);
  static void Route(const std::string& assetName, Engine::Object* asset);
  static void WriteVideo(const std::string& assetName, Engine::Object* asset);
  void AskToRetry(bool list);

  int listAttempts_ = 0;
};

}  // namespace Game::Runtime
