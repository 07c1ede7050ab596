#pragma once
// The unit of a behavior tree. Its life cycle, driven by the tree:
//   OnAwake             once, when the tree first starts
//   OnStart             each time the tree enters the task
//   OnUpdate            every tick from then on, until it answers Success or Failure
//   OnEnd               when it answered so, or was aborted while running
//   OnReset             when the tree is restarted
//   OnBehaviorComplete  when the tree it belongs to ends (completed or stopped)
// Inputs and outputs are shared variables declared with Port in the
// constructor, which also gives their defaults.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/tasks/TaskPort.h"
#include "behavior/tasks/TaskStatus.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Behavior {

class BehaviorTree;
class Composite;
class ParentTask;

class Task {
 public:
  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task() = default;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnEnd() {}
  virtual void OnReset() {}
  virtual void OnBehaviorComplete() {}
  virtual bool IsConditional() const { return false; }
  // Cheaper than a cast on the path that looks for conditional aborts each tick.
  virtual Composite* AsComposite() { return nullptr; }
  virtual ParentTask* AsParent() { return nullptr; }

  // Enters the task if it is not running, updates it, and ends it once it answers.
  TaskStatus Tick();
  // Ends a running task (and what runs below it) without an answer.
  void Abort();
  // The last answer; Running while it runs, Inactive before it first ran or after an abort.
  TaskStatus Status() const { return status_; }

  BehaviorTree* Owner() const { return owner_; }
  Engine::GameObject* gameObject() const;
  Engine::Transform* transform() const;
  // The task's class name in the behavior asset, or the name the asset gave it.
  const std::string& FriendlyName() const { return name_; }

  std::span<const TaskPort> Ports() const { return ports_; }
  const TaskPort* FindPort(std::string_view name) const;

 protected:
  template <class V>
  void Port(const char* name, Reflect::Ref<V>& slot) {
    ports_.push_back(TaskPort{
        name, &V::StaticType(), &slot,
        [](void* s, const Reflect::Ref<SharedVariable>& v) {
          *static_cast<Reflect::Ref<V>*>(s) = Reflect::Ref<V>(static_cast<V*>(v.Get()));
        },
        [](const void* s) -> SharedVariable* { return static_cast<const Reflect::Ref<V>*>(s)->Get(); }});
  }
  // A parent ends its running children before it ends itself.
  virtual void AbortChildren() {}

 private:
  friend class BehaviorTree;

  // Ends the task once it answered Success or Failure; gives the answer back.
  TaskStatus Conclude(TaskStatus answer) {
    if (answer != TaskStatus::Running) {
      status_ = answer;
      OnEnd();
    }
    return answer;
  }

  // What a tick reads first, then what only building and errors read.
  TaskStatus status_ = TaskStatus::Inactive;
  BehaviorTree* owner_ = nullptr;
  std::string name_;
  std::vector<TaskPort> ports_;
};

}  // namespace Behavior
