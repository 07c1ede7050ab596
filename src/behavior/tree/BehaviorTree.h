#pragma once
// A behavior tree on an engine object: it builds its tasks and variables from
// its external behavior, and once started the behavior manager ticks it every
// frame while the component is enabled on an active object, until its root
// answers Success or Failure. A task that throws fails the tree (the error is
// logged) and the frame goes on.
//
// Started with EnableBehavior (or on enable, with StartWhenEnabled); stopped
// with DisableBehavior, which with `pause` keeps where it was for the next
// EnableBehavior. A stopped tree runs from its root again when started.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/tasks/Task.h"
#include "behavior/variables/SharedVariable.h"
#include "engine/core/MonoBehaviour.h"
#include "reflect/Handle.h"

namespace Reflect {
class Callable;
}

namespace Behavior {

class ExternalBehavior;
struct TaskSpec;

class BehaviorTree : public Engine::MonoBehaviour {
  REFLECT_CLASS(BehaviorTree, Engine::MonoBehaviour)
 public:
  using EventHandler = std::function<void(std::span<const Reflect::Variant> arguments)>;

  BehaviorTree();
  ~BehaviorTree() override;

  const std::string& BehaviorName() const { return behaviorName_; }
  void SetBehaviorName(std::string name) { behaviorName_ = std::move(name); }
  ExternalBehavior* GetExternalBehavior() const;
  // Stops the tree and builds its tasks and variables anew from `behavior`
  // (none: no tasks, no variables); the behavior name becomes the asset's.
  void SetExternalBehavior(ExternalBehavior* behavior);
  int Group = 0;
  bool StartWhenEnabled = true;
  bool PauseWhenDisabled = false;

  void EnableBehavior();
  void DisableBehavior(bool pause = false);
  // Starts a tree that does not run; nothing for one that runs or is paused.
  void StartBehavior();
  // Stops the tree, resets every task and starts it again.
  void Restart();
  // Inactive before the first start and after a stop, Running while it runs
  // (paused too), then the root's answer.
  TaskStatus ExecutionStatus() const { return status_; }
  bool IsPaused() const { return paused_; }

  // Variables, in the order of the asset (added ones after).
  const std::vector<Reflect::Ref<SharedVariable>>& GetAllVariables() const { return variables_; }
  SharedVariable* GetVariable(std::string_view name) const;
  // Puts `variable` under `name` in place of the one there (or adds it), and
  // hands it to every task input bound to that name. Throws
  // std::invalid_argument, changing nothing, when a bound input cannot take it.
  void SetVariable(std::string_view name, Reflect::Ref<SharedVariable> variable);
  // Writes into the variable there; throws std::out_of_range for a missing
  // name, Reflect::ConversionError for a value of another type.
  void SetVariableValue(std::string_view name, const Reflect::Variant& value);

  // Tree events: a handler registered for a number of arguments (0 to 3)
  // receives only events sent with that many. Returns the id to unregister with.
  int RegisterEvent(std::string_view name, int argumentCount, EventHandler handler);
  void UnregisterEvent(int id);
  void SendEvent(std::string_view name, std::span<const Reflect::Variant> arguments);
  void SendEvent(std::string_view name) { SendEvent(name, std::span<const Reflect::Variant>()); }
  void SendEvent(std::string_view name, const Reflect::Variant& a1) { SendEvent(name, std::span(&a1, 1)); }
  void SendEvent(std::string_view name, const Reflect::Variant& a1, const Reflect::Variant& a2);
  void SendEvent(std::string_view name, const Reflect::Variant& a1, const Reflect::Variant& a2,
                 const Reflect::Variant& a3);
  // Script handlers, told apart by the function they call.
  void RegisterScriptEvent(std::string_view name, int argumentCount, std::shared_ptr<Reflect::Callable> handler);
  void UnregisterScriptEvent(std::string_view name, int argumentCount, const std::shared_ptr<Reflect::Callable>& handler);

  // Called each time the tree stops running: completed, failed or stopped.
  int AddEndHandler(std::function<void(BehaviorTree&)> handler);
  void RemoveEndHandler(int id);

  // Every task, depth first from the root.
  void VisitTasks(const std::function<void(Task&)>& visit) const;

  // The behavior manager's tick.
  void Tick();
  // The task that threw, recorded on the way out so the error names it.
  void NoteFailedTask(const Task& task);

  static void Bind(Reflect::ClassBuilder<BehaviorTree>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Binding {
    Task* task;
    const TaskPort* port;
    std::string variable;
  };
  struct Handler {
    int id;
    int argumentCount;
    std::string name;
    EventHandler call;
    std::shared_ptr<Reflect::Callable> script;
  };

  // One task of the running branch, from the root down to the deepest task
  // reached through running children; each tick goes on from there instead of
  // walking down from the root.
  struct BranchStep {
    Task* task;
    bool reconsiders;  // looks at its conditionals before its child ticks
    bool leaf;         // has no running child to follow (a leaf, a parallel)
  };

  std::unique_ptr<Task> Build(const TaskSpec& spec);
  TaskStatus TickRoot();
  TaskStatus TickBranch();
  void ExtendBranch();
  void Begin();
  void End(TaskStatus status);
  void Fail(const std::string& what);
  // Runs a callback of a task outside the tick: an error is logged, not thrown.
  void Guarded(const char* step, const std::function<void()>& call);
  void CompactHandlers();

  std::string behaviorName_;
  Reflect::Handle<ExternalBehavior> external_;
  std::unique_ptr<Task> root_;
  std::vector<Reflect::Ref<SharedVariable>> variables_;
  std::vector<Binding> bindings_;
  std::vector<BranchStep> branch_;
  std::vector<Handler> handlers_;
  std::vector<std::pair<int, std::function<void(BehaviorTree&)>>> endHandlers_;
  int nextHandlerId_ = 1;
  int dispatching_ = 0;
  // Counts starts and stops, so a tick sees that a task stopped or restarted its own tree.
  unsigned runs_ = 0;
  unsigned branchRun_ = 0;  // the run the branch was found in
  TaskStatus status_ = TaskStatus::Inactive;
  bool paused_ = false;
  bool awoken_ = false;
  // Whether the component is enabled on an active object, as the engine's
  // enable and disable notices tell it, so a tick need not walk the object's parents.
  bool live_ = false;
  const Task* failedTask_ = nullptr;
  // The tree's place in the behavior manager's list while it runs.
  friend class BehaviorManager;
  static constexpr std::size_t kUnmanaged = static_cast<std::size_t>(-1);
  std::size_t managerSlot_ = kUnmanaged;
};

}  // namespace Behavior
