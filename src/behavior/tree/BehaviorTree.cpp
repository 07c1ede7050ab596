/*
 * Builds a component's tasks and variables from an asset, runs them tick by tick, and passes named
 * events to registered handlers. SetExternalBehavior drops the old tasks and calls Build; Begin
 * and End open and close a run, and both raise runs_. Tick starts at the root when no branch is
 * known and otherwise goes on from the deepest running task in branch_. Both branch_ and bindings_
 * hold raw pointers into the tasks that root_ owns, so they must be emptied whenever root_ is
 * replaced. Callbacks can call back into the tree, which is why Begin and End set the status
 * before running them.
 */
#include "behavior/tree/BehaviorTree.h"

#include <algorithm>
#include <stdexcept>

#include "behavior/tasks/Composite.h"
#include "behavior/tasks/ParentTask.h"
#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/ExternalBehavior.h"
#include "behavior/variables/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "reflect/Callable.h"

namespace Behavior {

BehaviorTree::BehaviorTree() = default;

// The manager's list holds plain pointers, so the tree has to leave it before its memory goes.
BehaviorTree::~BehaviorTree() { BehaviorManager::instance()->Remove(this); }

ExternalBehavior* BehaviorTree::GetExternalBehavior() const { return external_.Get(); }

void BehaviorTree::SetExternalBehavior(ExternalBehavior* behavior) {
  // Taken before DisableBehavior, which sets the status to Inactive. A paused tree counts as not
  // running here, so swapping its asset does not resume it unless StartWhenEnabled applies.
  const bool wasRunning = status_ == TaskStatus::Running && !paused_;
  DisableBehavior();
  // The end handlers have run by now, while the old tasks still existed. The raw pointers in
  // branch_ go before the tasks they point at.
  branch_.clear();
  root_.reset();
  variables_.clear();
  bindings_.clear();
  // The new tasks have not been woken, so the next Begin must call OnAwake again.
  awoken_ = false;
  status_ = TaskStatus::Inactive;
  external_ = behavior;
  if (behavior == nullptr) return;
  behaviorName_ = behavior->BehaviorName();
  // Clones keep trees that share an asset from writing into each other's variables. They must
  // exist before Build, which looks them up by name.
  for (const auto& v : behavior->Variables()) variables_.push_back(v->Clone());
  if (behavior->Root()) root_ = Build(*behavior->Root());
  if (wasRunning || (StartWhenEnabled && isActiveAndEnabled())) Begin();
}

// Makes a task from its spec, fills its inputs, then recurses into the children in the spec's
// order. Each input takes one of three sources: a constant, a global variable, or a variable of
// this tree.
std::unique_ptr<Task> BehaviorTree::Build(const TaskSpec& spec) {
  std::unique_ptr<Task> task = spec.make();
  task->owner_ = this;
  task->name_ = spec.name;
  if (auto* composite = dynamic_cast<Composite*>(task.get())) composite->abortType = spec.abortType;
  for (const TaskSpec::Input& input : spec.inputs) {
    const TaskPort* port = task->FindPort(input.port);
    if (input.constant) {
      port->Assign(input.constant->Clone());
    } else if (input.global) {
      SharedVariable* global = GlobalVariables::Instance()->GetVariable(input.variable);
      // A global that nobody has set yet is created with the input's own type and registered, so
      // later inputs asking for that name share the same object. A type that cannot be created
      // leaves global null, and the input is logged below and stays unassigned.
      if (global == nullptr && port->type->CanCreate()) {
        Reflect::Ref<SharedVariable> made(static_cast<SharedVariable*>(port->type->Create()));
        made->SetName(input.variable);
        GlobalVariables::Instance()->SetVariable(made);
        global = made.Get();
      }
      if (global != nullptr && port->Takes(*global))
        port->Assign(Reflect::Ref<SharedVariable>(global));
      else
        Engine::Debug::LogError("Behavior '" + behaviorName_ + "': task '" + spec.name + "' input '" + input.port +
                                "' cannot take the global variable '" + input.variable + "'");
    } else {
      port->Assign(Reflect::Ref<SharedVariable>(GetVariable(input.variable)));
      // Remembered so that SetVariable can hand a replacement to this input. Constants and globals
      // get no binding, so SetVariable does not touch them.
      bindings_.push_back({task.get(), port, input.variable});
    }
  }
  if (auto* parent = dynamic_cast<ParentTask*>(task.get()))
    for (const TaskSpec& child : spec.children) parent->AddChild(Build(child));
  return task;
}

void BehaviorTree::EnableBehavior() {
  // Resuming leaves runs_ alone, so branch_ still counts as current and the next tick goes on from
  // the task where the tree paused.
  if (status_ == TaskStatus::Running) {
    paused_ = false;
    return;
  }
  Begin();
}

void BehaviorTree::StartBehavior() {
  if (status_ != TaskStatus::Running) Begin();
}

void BehaviorTree::DisableBehavior(bool pause) {
  if (status_ != TaskStatus::Running) return;
  if (pause) {
    paused_ = true;
    return;
  }
  // Tasks are aborted while the status is still Running; End then changes it and tells the
  // handlers. A paused tree takes this path too when it is stopped without pause.
  if (root_) Guarded("stopping", [this] { root_->Abort(); });
  End(TaskStatus::Inactive);
}

// A tree that is not running is reset and started as well. OnAwake is not repeated, because
// awoken_ stays set until the tasks are rebuilt.
void BehaviorTree::Restart() {
  DisableBehavior();
  VisitTasks([this](Task& t) { Guarded("resetting", [&t] { t.OnReset(); }); });
  Begin();
}

void BehaviorTree::Begin() {
  if (!root_) return;
  paused_ = false;
  status_ = TaskStatus::Running;
  // A new run number makes the next Tick drop the branch of the previous run and start from the
  // root.
  ++runs_;
  if (!awoken_) {
    awoken_ = true;
    VisitTasks([this](Task& t) { Guarded("waking", [&t] { t.OnAwake(); }); });
  }
  // An OnAwake callback may already have stopped the tree. End has then removed it from the
  // manager, and adding it here would list a stopped tree.
  if (status_ == TaskStatus::Running) BehaviorManager::instance()->Add(this);
}

// Closes a run, whatever the reason. The status is final before any callback runs, so handlers can
// read the result through ExecutionStatus.
void BehaviorTree::End(TaskStatus status) {
  status_ = status;
  paused_ = false;
  ++runs_;
  BehaviorManager::instance()->Remove(this);
  VisitTasks([this](Task& t) { Guarded("completing", [&t] { t.OnBehaviorComplete(); }); });
  // The index and the copied handler stay valid if a handler adds another and the vector moves.
  // The size is read again each time, so a handler added here is still called in this pass.
  for (std::size_t i = 0; i < endHandlers_.size(); ++i) {
    auto handler = endHandlers_[i].second;
    Guarded("ending", [&] { handler(*this); });
  }
}

void BehaviorTree::Tick() {
  if (status_ != TaskStatus::Running || paused_ || !live_) return;
  failedTask_ = nullptr;
  try {
    // A first start gives run 1 while branchRun_ is 0, so the tick begins at the root. After a
    // stop (2) and a new start (3), the branch found in run 1 is dropped the same way.
    if (branchRun_ != runs_) {
      branch_.clear();
      branchRun_ = runs_;
    }
    const unsigned run = runs_;
    TaskStatus answer = branch_.empty() ? TickRoot() : TickBranch();
    // The answer closes the run only while the status is Running. A task that stopped its own tree
    // has already gone through End, so its answer is ignored.
    if (answer != TaskStatus::Running && status_ == TaskStatus::Running) End(answer);
    else if (run != runs_) branch_.clear();
  } catch (const std::exception& e) {
    Fail(e.what());
  } catch (...) {
    Fail("unknown error");
  }
}

// Ticks the whole tree from the top, then records the running path so that the next tick can skip
// the walk. A root that finishes at once leaves the branch empty.
TaskStatus BehaviorTree::TickRoot() {
  TaskStatus answer = root_->Tick();
  if (answer == TaskStatus::Running) {
    branch_.push_back({root_.get(), false, false});
    ExtendBranch();
  }
  return answer;
}

// What walking down from the root would do: every parent on the branch looks
// at its conditionals again, top down, then the deepest task ticks; whichever
// answered hands its answer up to its parents, each going on as its update
// would, until one still runs, from which the branch is followed down again.
// A task that stops or restarts its own tree meanwhile changes nothing here:
// the tasks stay, and the branch is dropped once the tick is over.
TaskStatus BehaviorTree::TickBranch() {
  std::size_t level = branch_.size() - 1;
  TaskStatus answer = TaskStatus::Running;
  Task* current = nullptr;
  try {
    bool reconsidered = false;
    for (std::size_t k = 0; k < level && !reconsidered; ++k) {
      // ExtendBranch sets this flag only on steps whose task is a parent, which makes the cast
      // below valid. The deepest step lies outside the loop, as it is ticked instead.
      if (!branch_[k].reconsiders) continue;
      current = branch_[k].task;
      reconsidered = static_cast<ParentTask*>(current)->Reconsider(answer);
      if (reconsidered) {
        // The conditionals changed the outcome, so everything below this parent is out of date.
        // Climbing goes on from here and the deepest task is not ticked.
        level = k;
        answer = current->Conclude(answer);
      }
    }
    if (!reconsidered) {
      // Cleared so that the catch below does not blame a parent for an error thrown by the deepest
      // task's own tick.
      current = nullptr;
      answer = branch_[level].task->Tick();
    }
    // With root, sequence and wait on the branch, level starts at 2. If wait answers Success, the
    // sequence at level 1 resumes with it; if that starts another child and answers Running, the
    // climb stops there and the branch is cut to two steps before it is extended again.
    while (answer != TaskStatus::Running && level > 0) {
      current = branch_[--level].task;
      answer = current->Conclude(static_cast<ParentTask*>(current)->Resume(answer));
    }
  } catch (...) {
    if (current != nullptr) NoteFailedTask(*current);
    throw;
  }
  if (answer != TaskStatus::Running) {
    branch_.clear();
  } else if (level + 1 < branch_.size() || !branch_[level].leaf) {
    branch_.resize(level + 1);
    ExtendBranch();
  }
  return answer;
}

// Follows running children down from the last step, so branch_ must not be empty. A child that
// exists but is not running leaves leaf false, which makes TickBranch try to extend again after
// the next tick.
void BehaviorTree::ExtendBranch() {
  for (;;) {
    BranchStep& last = branch_.back();
    ParentTask* parent = last.task->AsParent();
    Task* child = parent != nullptr ? parent->RunningChild() : nullptr;
    if (child == nullptr) last.leaf = true;
    // Between two runs of its child (a repeater's) the parent ticks whole next time.
    if (child == nullptr || child->Status() != TaskStatus::Running) return;
    // Set before push_back, which may move the vector and leave last dangling.
    last.reconsiders = parent->Reconsiders();
    branch_.push_back({child, false, false});
  }
}

void BehaviorTree::Fail(const std::string& what) {
  std::string task = failedTask_ != nullptr ? failedTask_->FriendlyName() : std::string("?");
  std::string object = gameObject() != nullptr ? gameObject()->name() : std::string();
  Engine::Debug::LogError("Behavior '" + behaviorName_ + "' on '" + object + "' failed in task '" + task + "': " + what);
  // A task may stop its tree and then throw. The error is logged, but the run is already closed
  // and is not ended twice.
  if (status_ != TaskStatus::Running) return;
  Guarded("stopping", [this] { root_->Abort(); });
  End(TaskStatus::Failure);
}

void BehaviorTree::Guarded(const char* step, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Engine::Debug::LogError("Behavior '" + behaviorName_ + "': error while " + step + ": " + e.what());
  }
}

void BehaviorTree::NoteFailedTask(const Task& task) {
  // The first task noted is kept, so parents that the exception passes on its way up do not
  // replace the one where it began. Tick clears the field before each tick.
  if (failedTask_ == nullptr) failedTask_ = &task;
}

// Children are pushed in reverse so that the first is popped first: for A and B, the stack gets B
// then A, and A's whole subtree is visited before B. The stack holds raw pointers, so visit must
// not rebuild the tree.
void BehaviorTree::VisitTasks(const std::function<void(Task&)>& visit) const {
  if (!root_) return;
  std::vector<Task*> stack{root_.get()};
  while (!stack.empty()) {
    Task* t = stack.back();
    stack.pop_back();
    visit(*t);
    if (auto* parent = dynamic_cast<ParentTask*>(t))
      for (auto it = parent->Children().rbegin(); it != parent->Children().rend(); ++it) stack.push_back(it->get());
  }
}

SharedVariable* BehaviorTree::GetVariable(std::string_view name) const {
  for (const auto& v : variables_)
    if (v->Name() == name) return v.Get();
  return nullptr;
}

void BehaviorTree::SetVariable(std::string_view name, Reflect::Ref<SharedVariable> variable) {
  if (!variable) throw std::invalid_argument("variable '" + std::string(name) + "' cannot be set to none");
  // All bindings are checked before anything changes, so a refusal leaves the name, the list and
  // the inputs as they were.
  for (const Binding& b : bindings_)
    if (b.variable == name && !b.port->Takes(*variable))
      throw std::invalid_argument("variable '" + std::string(name) + "' is read by task '" + b.task->FriendlyName() +
                                  "' as a " + b.port->type->Name() + ", not a " + variable->GetType().Name());
  // The passed object itself is renamed, since GetVariable finds variables by their own name.
  variable->SetName(std::string(name));
  auto it = std::find_if(variables_.begin(), variables_.end(), [&](const auto& v) { return v->Name() == name; });
  if (it != variables_.end()) *it = variable;
  else variables_.push_back(variable);
  for (const Binding& b : bindings_)
    if (b.variable == name) b.port->Assign(variable);
}

void BehaviorTree::SetVariableValue(std::string_view name, const Reflect::Variant& value) {
  SharedVariable* variable = GetVariable(name);
  if (variable == nullptr)
    throw std::out_of_range("behavior '" + behaviorName_ + "' has no variable '" + std::string(name) + "'");
  variable->SetValue(value);
}

int BehaviorTree::RegisterEvent(std::string_view name, int argumentCount, EventHandler handler) {
  if (argumentCount < 0 || argumentCount > 3)
    throw std::invalid_argument("tree events take 0 to 3 arguments, not " + std::to_string(argumentCount));
  // Ids start at 1, which leaves 0 free to mark a removed handler.
  int id = nextHandlerId_++;
  handlers_.push_back({id, argumentCount, std::string(name), std::move(handler), nullptr});
  return id;
}

void BehaviorTree::UnregisterEvent(int id) {
  // Marked rather than erased, because SendEvent may be walking the list by index. An unknown id
  // changes nothing.
  for (Handler& h : handlers_)
    if (h.id == id) h.id = 0;
  CompactHandlers();
}

void BehaviorTree::SendEvent(std::string_view name, std::span<const Reflect::Variant> arguments) {
  const int count = static_cast<int>(arguments.size());
  // A count, not a flag, since a handler may send another event. The inner send brings it from 2
  // to 1 and erases nothing; the outer one reaches 0 and clears the marked handlers.
  ++dispatching_;
  try {
    // Handlers added meanwhile wait for the next event.
    for (std::size_t i = 0, n = handlers_.size(); i < n; ++i) {
      if (handlers_[i].id == 0 || handlers_[i].argumentCount != count || handlers_[i].name != name) continue;
      // Copied because the handler may register another, and a growing vector would move the
      // function while it runs.
      EventHandler call = handlers_[i].call;
      call(arguments);
    }
  } catch (...) {
    --dispatching_;
    CompactHandlers();
    throw;
  }
  --dispatching_;
  CompactHandlers();
}

void BehaviorTree::SendEvent(std::string_view name, const Reflect::Variant& a1, const Reflect::Variant& a2) {
  const Reflect::Variant args[] = {a1, a2};
  SendEvent(name, std::span<const Reflect::Variant>(args));
}

void BehaviorTree::SendEvent(std::string_view name, const Reflect::Variant& a1, const Reflect::Variant& a2,
                             const Reflect::Variant& a3) {
  const Reflect::Variant args[] = {a1, a2, a3};
  SendEvent(name, std::span<const Reflect::Variant>(args));
}

void BehaviorTree::RegisterScriptEvent(std::string_view name, int argumentCount,
                                       std::shared_ptr<Reflect::Callable> handler) {
  if (!handler) throw std::invalid_argument("a tree event handler cannot be none");
  RegisterEvent(name, argumentCount, [handler](std::span<const Reflect::Variant> a) { handler->Call(a); });
  // RegisterEvent has just appended the entry, so back() is this handler. The lambda holds its own
  // copy, which is why the pointer can be moved now.
  handlers_.back().script = std::move(handler);
}

void BehaviorTree::UnregisterScriptEvent(std::string_view name, int argumentCount,
                                         const std::shared_ptr<Reflect::Callable>& handler) {
  if (!handler) return;
  // Handlers registered from C++ have no script and are skipped. If the same function was
  // registered twice, both entries go.
  for (Handler& h : handlers_)
    if (h.id != 0 && h.script && h.argumentCount == argumentCount && h.name == name && h.script->SameAs(*handler))
      h.id = 0;
  CompactHandlers();
}

void BehaviorTree::CompactHandlers() {
  if (dispatching_ > 0) return;
  std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
}

int BehaviorTree::AddEndHandler(std::function<void(BehaviorTree&)> handler) {
  int id = nextHandlerId_++;
  endHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void BehaviorTree::RemoveEndHandler(int id) {
  std::erase_if(endHandlers_, [id](const auto& h) { return h.first == id; });
}

void BehaviorTree::OnEnable() {
  live_ = true;
  // A paused tree resumes on enable even when StartWhenEnabled is off.
  if (StartWhenEnabled || paused_) EnableBehavior();
}

void BehaviorTree::OnDisable() {
  live_ = false;
  DisableBehavior(PauseWhenDisabled);
}

void BehaviorTree::OnDestroy() {
  DisableBehavior();
  BehaviorManager::instance()->Remove(this);
}

void BehaviorTree::Bind(Reflect::ClassBuilder<BehaviorTree>& b) {
  // Some script names differ from the C++ ones: Start calls StartBehavior, and RegisterEvent and
  // UnregisterEvent use the script variants, which identify a handler by its function instead of
  // an id.
  b.Property("BehaviorName", &BehaviorTree::BehaviorName, &BehaviorTree::SetBehaviorName)
      .Property("ExternalBehavior", &BehaviorTree::GetExternalBehavior, &BehaviorTree::SetExternalBehavior)
      .Field("Group", &BehaviorTree::Group)
      .Field("StartWhenEnabled", &BehaviorTree::StartWhenEnabled)
      .Field("PauseWhenDisabled", &BehaviorTree::PauseWhenDisabled)
      .Property("IsPaused", &BehaviorTree::IsPaused)
      .Method("EnableBehavior", &BehaviorTree::EnableBehavior)
      .Method("DisableBehavior", &BehaviorTree::DisableBehavior, {{"pause", false}})
      .Method("Start", &BehaviorTree::StartBehavior)
      .Method("Restart", &BehaviorTree::Restart)
      .Method("GetVariable", &BehaviorTree::GetVariable, {"name"})
      .Method("SetVariable", &BehaviorTree::SetVariable, {"name", "variable"})
      .Method("SetVariableValue", &BehaviorTree::SetVariableValue, {"name", "value"})
      .Method("GetAllVariables", &BehaviorTree::GetAllVariables)
      .Method("SendEvent", +[](BehaviorTree* t, std::string name) { t->SendEvent(name); }, {"name"})
      .Method("SendEvent", +[](BehaviorTree* t, std::string name, Reflect::Variant a1) { t->SendEvent(name, a1); },
              {"name", "arg1"})
      .Method("SendEvent",
              +[](BehaviorTree* t, std::string name, Reflect::Variant a1, Reflect::Variant a2) { t->SendEvent(name, a1, a2); },
              {"name", "arg1", "arg2"})
      .Method("SendEvent",
              +[](BehaviorTree* t, std::string name, Reflect::Variant a1, Reflect::Variant a2, Reflect::Variant a3) {
                t->SendEvent(name, a1, a2, a3);
              },
              {"name", "arg1", "arg2", "arg3"})
      .Method("RegisterEvent", &BehaviorTree::RegisterScriptEvent, {"name", "argumentCount", "handler"})
      .Method("UnregisterEvent", &BehaviorTree::UnregisterScriptEvent, {"name", "argumentCount", "handler"});
}

}  // namespace Behavior
