/*
 * Tests the event pool directly, without a player or frames, so each test decides when Dispatch
 * runs. Events enter through Fire, which queues them, or FireNow, which delivers at once; handlers
 * are matched by event id and called in subscription order. Listeners write to one shared call
 * list and can run a hook in the middle of a delivery, which is how subscribing, unsubscribing,
 * firing and throwing from inside a handler are tried. Many tests finish by asking the reference
 * pool whether the arguments came back, since the event pool owns them from the moment they are
 * fired.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/event/EventPool.h"
#include "framework/FrameworkTypes.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"
#include "reflect/Registry.h"

namespace {

// The damage number tells one event from another in the recorded calls, as in "a:5".
class HitEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(HitEventArgs, Framework::GameEventArgs)

 public:
  static int EventId() { return IdOf<HitEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override { damage = 0; }
  static void Bind(Reflect::ClassBuilder<HitEventArgs>& b) { b.Field("damage", &HitEventArgs::damage); }

  int damage = 0;
};

// Exists to give a second event class, whose id must differ from that of HitEventArgs.
class HealEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(HealEventArgs, Framework::GameEventArgs)

 public:
  static int EventId() { return IdOf<HealEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  static void Bind(Reflect::ClassBuilder<HealEventArgs>&) {}
};

Reflect::Ref<HitEventArgs> hit(int damage) {
  Reflect::Ref<HitEventArgs> e = Framework::ReferencePool::Acquire<HitEventArgs>();
  e->damage = damage;
  return e;
}

// A subscriber that records each call and may act on the pool while it is called.
struct Listener : Reflect::Object {
  // Listeners of one test share the list, so their entries show the order of calls between them.
  Listener(std::vector<std::string>& calls, std::string name) : calls(&calls), name(std::move(name)) {}
  void OnHit(Reflect::Object* sender, Framework::GameEventArgs& e) {
    calls->push_back(name + ":" + std::to_string(static_cast<HitEventArgs&>(e).damage));
    lastSender = sender;
    // The hook runs after the call is recorded, so a handler that throws or unsubscribes itself
    // still leaves its entry.
    if (during) during();
  }
  // Has the same signature as OnHit, so handlers that differ only in the member function can be
  // compared.
  void OnOther(Reflect::Object*, Framework::GameEventArgs&) {}
  // Builds a new handler each time. It can still be used to unsubscribe, because handlers are
  // equal when target and function are equal.
  Framework::EventHandler Handler() { return Framework::EventHandler::Of(this, &Listener::OnHit); }

  std::vector<std::string>* calls;
  std::string name;
  std::function<void()> during;
  Reflect::Object* lastSender = nullptr;
};

// Carries no data; tests look only at which object arrives as the sender.
struct Sender : Reflect::Object {};

// What a script function looks like from C++: a callable that keeps its arguments.
struct KeepingCallable : Reflect::Callable {
  // Expects at least one argument, the last being the event. The damage is read during the call,
  // because the kept variant no longer leads to the event once delivery is over.
  Reflect::Variant Call(std::span<const Reflect::Variant> args) override {
    kept.assign(args.begin(), args.end());
    if (auto* e = dynamic_cast<HitEventArgs*>(kept.back().AsObject())) {
      during = e;
      damageDuring = e->damage;
    }
    return {};
  }
  std::vector<Reflect::Variant> kept;
  // Remembered for comparing addresses; the tests do not read through it after delivery.
  HitEventArgs* during = nullptr;
  int damageDuring = 0;
};

class FrameworkEventPool : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<HitEventArgs>("Test", "HitEventArgs");
    Reflect::Registry::Register<HealEventArgs>("Test", "HealEventArgs");
  }

  Framework::EventPool pool;
  std::vector<std::string> calls;
  // The listeners store the address of the call list, so it must be declared before them. The pool
  // comes earlier still and is therefore destroyed after its subscribers.
  Listener a{calls, "a"}, b{calls, "b"}, c{calls, "c"};
};

}  // namespace

TEST(FrameworkEventId, DiffersPerClassAndStaysTheSame) {
  EXPECT_NE(HitEventArgs::EventId(), HealEventArgs::EventId());
  EXPECT_EQ(HitEventArgs::EventId(), Framework::GameEventArgs::IdOf<HitEventArgs>());
  // The id belongs to the class and not to the instance, so a temporary object gives the same
  // number.
  EXPECT_EQ(HitEventArgs().Id(), HitEventArgs::EventId());
  EXPECT_EQ(HealEventArgs().Id(), HealEventArgs::EventId());
}

TEST_F(FrameworkEventPool, FireNowDeliversAtOnceInSubscriptionOrderAndReturnsTheArgs) {
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  pool.Subscribe(HitEventArgs::EventId(), b.Handler());
  Sender sender;

  pool.FireNow(&sender, hit(5));

  EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "b:5"}));
  EXPECT_EQ(b.lastSender, &sender);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<HitEventArgs>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<HitEventArgs>(), 1u);
  // One object lies unused in the pool, and the next Acquire must show it cleared: damage 0, not
  // the 5 it carried.
  EXPECT_EQ(Framework::ReferencePool::Acquire<HitEventArgs>()->damage, 0);
}

TEST_F(FrameworkEventPool, FiredEventWaitsForDispatchAndOneFiredDuringDispatchWaitsForTheNext) {
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  a.during = [&] {
    // Firing on the first call only keeps the chain at two events; without the condition each
    // dispatch would queue another.
    if (calls.size() == 1) pool.Fire(nullptr, hit(2));
  };

  pool.Fire(nullptr, hit(1));
  EXPECT_TRUE(calls.empty());
  pool.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
  // The second event was queued while the first dispatch ran, and that dispatch must leave it
  // alone. Otherwise a handler that keeps firing could hold the loop forever.
  EXPECT_EQ(pool.QueuedCount(), 1u);
  pool.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2"}));
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<HitEventArgs>(), 0u);
}

TEST_F(FrameworkEventPool, HandlerUnsubscribedDuringDeliveryIsNotCalledAgain) {
  struct Case {
    const char* name;
    Listener* actor;
    Listener* removed;
    std::vector<std::string> first, second;
  };
  // Each row lists the calls for two events in a row. When b removes a, a has already run, so
  // event 1 gives a:1, b:1, c:1 and event 2 gives b:2, c:2. When a removes b, b is skipped even in
  // event 1. The removal must not make c miss its turn.
  const Case cases[] = {
      {"a removes the later b", &a, &b, {"a:1", "c:1"}, {"a:2", "c:2"}},
      {"b removes the earlier a", &b, &a, {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
      {"b removes itself", &b, &b, {"a:1", "b:1", "c:1"}, {"a:2", "c:2"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Framework::EventPool events;
    calls.clear();
    for (Listener* l : {&a, &b, &c}) {
      // Hooks from the previous row hold a reference to that row's pool, which no longer exists,
      // so they are cleared before the listeners are used again.
      l->during = nullptr;
      events.Subscribe(HitEventArgs::EventId(), l->Handler());
    }
    // The acting handler may run again for the second event, when the other one is already gone.
    // The check avoids the exception that Unsubscribe throws for an unknown handler.
    t.actor->during = [&, removed = t.removed] {
      if (events.Check(HitEventArgs::EventId(), removed->Handler()))
        events.Unsubscribe(HitEventArgs::EventId(), removed->Handler());
    };

    events.FireNow(nullptr, hit(1));
    EXPECT_EQ(calls, t.first);
    EXPECT_EQ(events.Count(HitEventArgs::EventId()), 2u);
    calls.clear();
    events.FireNow(nullptr, hit(2));
    EXPECT_EQ(calls, t.second);
  }
}

TEST_F(FrameworkEventPool, HandlerSubscribedDuringDeliverySeesOnlyLaterEvents) {
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  a.during = [&] {
    // Event 2 runs this hook again, and subscribing b a second time would throw as a duplicate.
    if (!pool.Check(HitEventArgs::EventId(), b.Handler())) pool.Subscribe(HitEventArgs::EventId(), b.Handler());
  };

  pool.FireNow(nullptr, hit(1));
  pool.FireNow(nullptr, hit(2));

  // There is no "b:1": a handler added in the middle of a delivery does not join that delivery.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

TEST_F(FrameworkEventPool, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  TestSupport::LogCapture log;
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  pool.Subscribe(HitEventArgs::EventId(), b.Handler());
  // The exception must not leave Dispatch. It ends up in the log, b still gets the event, and the
  // arguments still return to the pool.
  a.during = [] { throw std::runtime_error("handler a broke"); };

  pool.Fire(nullptr, hit(4));
  pool.Dispatch();

  EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "b:4"}));
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Exception, "handler a broke"));
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<HitEventArgs>(), 0u);
}

TEST_F(FrameworkEventPool, HandlersCompareByTargetAndFunction) {
  auto keep = std::make_shared<KeepingCallable>();
  auto otherCallable = std::make_shared<KeepingCallable>();
  // Naming the pointer type converts the lambda to a plain function pointer, so both handlers made
  // from it hold the same address.
  void (*freeHandler)(Reflect::Object*, Framework::GameEventArgs&) = [](Reflect::Object*, Framework::GameEventArgs&) {};
  using Framework::EventHandler;
  struct Case {
    const char* name;
    EventHandler left, right;
    bool equal;
  };
  const Case cases[] = {
      {"same member, same target", EventHandler::Of(&a, &Listener::OnHit), EventHandler::Of(&a, &Listener::OnHit), true},
      {"same member, other target", EventHandler::Of(&a, &Listener::OnHit), EventHandler::Of(&b, &Listener::OnHit), false},
      {"other member, same target", EventHandler::Of(&a, &Listener::OnHit), EventHandler::Of(&a, &Listener::OnOther), false},
      {"same callable", EventHandler::Of(keep), EventHandler::Of(keep), true},
      {"other callable", EventHandler::Of(keep), EventHandler::Of(otherCallable), false},
      {"same function", EventHandler::Of(freeHandler), EventHandler::Of(freeHandler), true},
      {"function and member", EventHandler::Of(freeHandler), EventHandler::Of(&a, &Listener::OnHit), false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.left == t.right, t.equal);
    Framework::EventPool events;
    events.Subscribe(1, t.left);
    // Asks the pool as well as the operator, so that Check and Unsubscribe are shown to follow the
    // same equality.
    EXPECT_EQ(events.Check(1, t.right), t.equal);
    if (t.equal) {
      events.Unsubscribe(1, t.right);
      EXPECT_EQ(events.Count(1), 0u);
    }
  }
}

TEST_F(FrameworkEventPool, MisuseIsReportedWithTheEventId) {
  pool.Subscribe(7, a.Handler());
  // The quotes are part of the search, so a message about id 17 would not pass.
  const std::string id = "'7'";
  try {
    pool.Subscribe(7, a.Handler());
    FAIL() << "duplicate handler accepted";
  } catch (const Framework::GameFrameworkException& e) {
    EXPECT_NE(std::string(e.what()).find(id), std::string::npos) << e.what();
  }
  try {
    pool.Unsubscribe(7, b.Handler());
    FAIL() << "unknown handler removed";
  } catch (const Framework::GameFrameworkException& e) {
    EXPECT_NE(std::string(e.what()).find(id), std::string::npos) << e.what();
  }
  // An empty handler and null arguments are refused by an exception, both for queued and for
  // immediate events.
  EXPECT_THROW(pool.Subscribe(7, Framework::EventHandler()), Framework::GameFrameworkException);
  EXPECT_THROW(pool.Fire(nullptr, nullptr), Framework::GameFrameworkException);
  EXPECT_THROW(pool.FireNow(nullptr, nullptr), Framework::GameFrameworkException);
  // None of the refused calls may disturb the one valid subscription.
  EXPECT_EQ(pool.Count(7), 1u);
}

TEST_F(FrameworkEventPool, DestroyedSubscriberIsDroppedAndDestroyedSenderArrivesAsNull) {
  auto* doomed = new Listener(calls, "doomed");
  pool.Subscribe(HitEventArgs::EventId(), doomed->Handler());
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  auto* sender = new Sender;
  pool.Fire(sender, hit(9));
  // Set to something other than null beforehand, so that null afterwards proves the handler was
  // given null and not that the field was left untouched.
  a.lastSender = &a;

  // Both objects die between Fire and Dispatch, while the pool still refers to them. The dead
  // subscriber is skipped and loses its subscription; the event of the dead sender is still
  // delivered.
  delete doomed;
  delete sender;
  pool.Dispatch();

  EXPECT_EQ(calls, (std::vector<std::string>{"a:9"}));
  EXPECT_EQ(a.lastSender, nullptr);
  EXPECT_EQ(pool.Count(HitEventArgs::EventId()), 1u);
}

TEST_F(FrameworkEventPool, ArgsThatAScriptHandlerKeptReadAsNullAfterTheirDelivery) {
  auto script = std::make_shared<KeepingCallable>();
  pool.Subscribe(HitEventArgs::EventId(), Framework::EventHandler::Of(script));
  Sender sender;

  pool.Fire(&sender, hit(12));
  pool.Dispatch();

  ASSERT_EQ(script->kept.size(), 2u);
  // The sender is still alive and so still resolves, unlike the event arguments kept beside it.
  EXPECT_EQ(script->kept[0].AsObject(), &sender);
  EXPECT_EQ(script->damageDuring, 12);
  EXPECT_EQ(script->kept[1].AsObject(), nullptr) << "valid during delivery only";
  // Still referenced, so never handed out again for another event.
  EXPECT_NE(Framework::ReferencePool::Acquire<HitEventArgs>().Get(), script->during);
}

TEST_F(FrameworkEventPool, ShutdownReturnsQueuedArgsAndDropsHandlers) {
  pool.Subscribe(HitEventArgs::EventId(), a.Handler());
  pool.Fire(nullptr, hit(1));

  pool.Shutdown();
  // Dispatching after a shutdown is allowed and finds nothing: the queued event is gone together
  // with its handler.
  pool.Dispatch();

  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(pool.Count(HitEventArgs::EventId()), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<HitEventArgs>(), 0u);
}
