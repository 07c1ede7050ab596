#pragma once
// A task's subscription to the framework's show-entity success and failure
// events. Each handler is subscribed only when it is not already, and the
// subscription ends with its owner, so a task destroyed with its tree is never
// called again.
#include <functional>

namespace Framework {
class Entity;
class GameEventArgs;
class ShowEntityFailureEventArgs;
}  // namespace Framework
namespace Reflect {
class Object;
}

namespace Game::Runtime {

class EntityShowListener {
 public:
  using Success = std::function<void(Framework::Entity& entity)>;
  using Failure = std::function<void(const Framework::ShowEntityFailureEventArgs& e)>;

  EntityShowListener(Success success, Failure failure)
      : success_(std::move(success)), failure_(std::move(failure)) {}
  EntityShowListener(const EntityShowListener&) = delete;
  EntityShowListener& operator=(const EntityShowListener&) = delete;
  ~EntityShowListener() { Unsubscribe(); }

  void Subscribe();
  void Unsubscribe();

 private:
  void OnSuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnFailure(Reflect::Object* sender, Framework::GameEventArgs& e);

  Success success_;
  Failure failure_;
};

}  // namespace Game::Runtime
