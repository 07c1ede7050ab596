/*
 * Checks when events sent through the event component arrive, using a real player that runs
 * frames. Queued events wait for a dispatch step that lies between Update and LateUpdate, whereas
 * FireNow delivers before it returns. A test behaviour fires from several points of a frame and
 * logs each arrival with its frame number in a shared timeline, so one list comparison proves the
 * whole order. Event arguments come from the reference pool and have to be back there at the end,
 * even if their event was not delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/player/Player.h"
#include "engine/frame/Time.h"
#include "framework/event/EventComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/GameEntry.h"
#include "framework/reference/ReferencePool.h"
#include "reflect/Registry.h"

namespace {

// Holds update steps and arrivals in one list, because it is their order relative to each other
// that is tested.
std::vector<std::string> timeline;

std::string at(const std::string& what) { return std::to_string(Engine::Time::frameCount()) + " " + what; }

class PingEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(PingEventArgs, Framework::GameEventArgs)

 public:
  static int EventId() { return IdOf<PingEventArgs>(); }
  int Id() const override { return EventId(); }
  // Arguments are recycled by the pool, so old text has to go before the object serves another
  // event.
  void Clear() override { text.clear(); }
  static void Bind(Reflect::ClassBuilder<PingEventArgs>&) {}

  std::string text;
};

// The reference is moved into the queue, so the caller keeps none and the arguments can return to
// the pool after delivery.
void fire(Framework::EventComponent& events, const std::string& text) {
  Reflect::Ref<PingEventArgs> e = Framework::ReferencePool::Acquire<PingEventArgs>();
  e->text = text;
  events.Fire(nullptr, std::move(e));
}

// Fires in its Update and LateUpdate of the first frame, and from the handler
// the first time it is called; records when each event arrives.
class Pinger : public Engine::MonoBehaviour {
  REFLECT_CLASS(Pinger, Engine::MonoBehaviour)

 public:
  static void Bind(Reflect::ClassBuilder<Pinger>&) {}

 protected:
  void Start() override {
    // The event component sits on another object and must already exist when Start runs; the test
    // adds it before creating this behaviour.
    events = Framework::GameEntry::GetComponent<Framework::EventComponent>();
    events->Subscribe(PingEventArgs::EventId(), Framework::EventHandler::Of(this, &Pinger::OnPing));
  }
  void Update() override {
    timeline.push_back(at("update"));
    // Firing in frame 1 only leaves frame 2 to show just what was still queued.
    if (Engine::Time::frameCount() == 1) fire(*events, "from update");
  }
  void LateUpdate() override {
    timeline.push_back(at("late update"));
    if (Engine::Time::frameCount() == 1) fire(*events, "from late update");
  }

 private:
  void OnPing(Reflect::Object*, Framework::GameEventArgs& e) {
    // The cast relies on the handler being subscribed under the id of PingEventArgs alone.
    const std::string& text = static_cast<PingEventArgs&>(e).text;
    timeline.push_back(at("got " + text));
    // Reacting to this one text ends the chain after a single extra event, which is fired during a
    // dispatch and so has to wait for the next one.
    if (text == "from update") fire(*events, "from handler");
  }

  Framework::EventComponent* events = nullptr;
};

}  // namespace

TEST(FrameworkEventComponent, QueuedEventsArriveInTheDispatchStepAfterTheUpdates) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  Framework::RegisterTypes();
  Reflect::Registry::Register<PingEventArgs>("Test", "PingEventArgs");
  Reflect::Registry::Register<Pinger>("Test", "Pinger");
  auto* root = new Engine::GameObject("Framework");
  root->AddComponent<Framework::EventComponent>();
  (new Engine::GameObject("Pinger"))->AddComponent<Pinger>();

  player.RunFrame();
  player.RunFrame();

  // In frame 1 the dispatch delivers "from update", whose handler queues "from handler";
  // LateUpdate then queues "from late update". Both wait for frame 2 and arrive in the order they
  // were fired, again before LateUpdate.
  EXPECT_EQ(timeline, (std::vector<std::string>{"1 update", "1 got from update", "1 late update", "2 update",
                                                "2 got from handler", "2 got from late update", "2 late update"}));
  auto* events = Framework::GameEntry::GetComponent<Framework::EventComponent>();
  EXPECT_EQ(events->EventCount(), 0u);
  // Delivery does not use up a subscription, so the behaviour's handler is still counted.
  EXPECT_EQ(events->Count(PingEventArgs::EventId()), 1u);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<PingEventArgs>(), 0u);
}

TEST(FrameworkEventComponent, FireNowDeliversInsideTheCall) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  Framework::RegisterTypes();
  Reflect::Registry::Register<PingEventArgs>("Test", "PingEventArgs");
  auto* events = (new Engine::GameObject("Framework"))->AddComponent<Framework::EventComponent>();
  std::vector<std::string> got;
  struct Receiver {
    std::vector<std::string>* got;
    void OnPing(Reflect::Object*, Framework::GameEventArgs& e) { got->push_back(static_cast<PingEventArgs&>(e).text); }
  } receiver{&got};
  events->Subscribe(PingEventArgs::EventId(), Framework::EventHandler::Of(&receiver, &Receiver::OnPing));

  Reflect::Ref<PingEventArgs> e = Framework::ReferencePool::Acquire<PingEventArgs>();
  e->text = "now";
  // No frame is run in this test, so the entry in the list can only come from inside this call.
  events->FireNow(nullptr, std::move(e));

  EXPECT_EQ(got, std::vector<std::string>{"now"});
  EXPECT_EQ(events->EventCount(), 0u);
}

TEST(FrameworkEventComponent, DestroyedComponentStopsDispatchingAndReturnsQueuedArgs) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  Framework::RegisterTypes();
  auto* root = new Engine::GameObject("Framework");
  auto* events = root->AddComponent<Framework::EventComponent>();
  fire(*events, "never delivered");

  // DestroyImmediate acts within the call, with the event still queued. The frame that follows
  // shows that the player copes with the component's dispatch step being gone.
  Engine::Object::DestroyImmediate(root);
  player.RunFrame();

  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::EventComponent>(), nullptr);
  // The undelivered arguments must be handed back on destruction, or this count would stay at 1.
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<PingEventArgs>(), 0u);
}
