/*
 * Registers two test actions and builds behavior trees from JSON for the cases to tick. SetUp must
 * run first, because it adds the task types that the JSON names. The tasks report into one
 * process-wide journal, which SetUp and TearDown both empty so that no entry passes from one case
 * to the next. Frames advances the fixture's player, and RunToEnd repeats that for as long as the
 * tree reports Running.
 */
#include "TreeFixture.h"

#include <stdexcept>

#include "behavior/tasks/Action.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "behavior/variables/SharedStringList.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/PlayerFrames.h"

namespace BehaviorTest {
namespace {

using Behavior::TaskStatus;

class JournalTask : public Behavior::Action {
 public:
  JournalTask() {
    Port("answers", answers);
    Port("steps", steps);
  }
  void OnAwake() override { Note("awake"); }
  void OnStart() override { Note("start"); }
  TaskStatus OnUpdate() override {
    Note("update");
    const std::vector<std::string>& list = answers->Value;
    // Two answers are taken at index 0, 1, 1 and so on, since next_ keeps counting while the index
    // stops at the last entry. The literal becomes a temporary string, which the const reference
    // keeps alive to the end of the call.
    const std::string& answer = list.empty() ? "Success" : list[std::min(next_++, list.size() - 1)];
    if (answer == "Running") return TaskStatus::Running;
    if (answer == "Failure") return TaskStatus::Failure;
    if (answer == "Success") return TaskStatus::Success;
    throw std::invalid_argument("no answer '" + answer + "'");
  }
  void OnEnd() override { Note("end"); }
  void OnReset() override {
    Note("reset");
    next_ = 0;
  }
  void OnBehaviorComplete() override { Note("complete"); }

  Reflect::Ref<Behavior::SharedStringList> answers = Behavior::SharedStringList::From({});
  Reflect::Ref<Behavior::SharedStringList> steps = Behavior::SharedStringList::From({});

 private:
  void Note(const std::string& step) {
    const std::vector<std::string>& wanted = steps->Value;
    // The match is exact, so a list holding just "end" silences the updates as well.
    bool noted = wanted.empty() ? step == "update" : std::find(wanted.begin(), wanted.end(), step) != wanted.end();
    if (noted) Journal().push_back(FriendlyName() + ":" + step);
  }
  std::size_t next_ = 0;
};

class ThrowTask : public Behavior::Action {
 public:
  TaskStatus OnUpdate() override { throw std::runtime_error("boom"); }
};

}  // namespace

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::string TakeJournal() {
  std::string out;
  for (const std::string& e : Journal()) out += (out.empty() ? "" : ",") + e;
  Journal().clear();
  return out;
}

void TreeFixture::SetUp() {
  Behavior::TaskTypes::Add<JournalTask>("Test.Journal");
  Behavior::TaskTypes::Add<ThrowTask>("Test.Throw");
  Engine::SceneManager::CreateScene("Behavior");
  Engine::Time::SetTimeScale(1);
  Journal().clear();
}

void TreeFixture::TearDown() { Journal().clear(); }

Behavior::ExternalBehavior* TreeFixture::Load(const std::string& json, const std::string& name) {
  // The fixture owns the asset until the case ends. The returned pointer survives growth of the
  // vector, because that moves the owners and not the assets.
  assets_.push_back(Behavior::ExternalBehavior::Parse(json, name));
  return assets_.back().get();
}

Behavior::BehaviorTree* TreeFixture::StartTree(const std::string& json, const std::string& object) {
  auto* tree = (new Engine::GameObject(object))->AddComponent<Behavior::BehaviorTree>();
  tree->StartWhenEnabled = false;
  tree->SetExternalBehavior(Load(json));
  tree->EnableBehavior();
  return tree;
}

void TreeFixture::Frames(int count) { TestSupport::PlayerFrames::Run(player, count); }

Behavior::TaskStatus TreeFixture::RunToEnd(Behavior::BehaviorTree* tree, int maxFrames) {
  // The status is tested before each frame, so a tree that has already ended costs none.
  for (int i = 0; i < maxFrames && tree->ExecutionStatus() == TaskStatus::Running; ++i) Frames(1);
  return tree->ExecutionStatus();
}

}  // namespace BehaviorTest
