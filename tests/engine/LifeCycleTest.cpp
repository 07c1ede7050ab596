/*
 * Runs game objects carrying Probe components through player frames and compares the journal of
 * their callbacks with the exact order expected. A test builds its objects, often calls take() to
 * drop the entries of the set-up, runs a frame or changes some state, and calls take() again. The
 * journal is one static list shared by all probes, so entries not taken show up in the next
 * comparison.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/core/Transform.h"
#include "reflect/Handle.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EngineLifeCycle : public ::testing::Test {
 protected:
  void SetUp() override { Probe::Register(); }
  // On an object inactive in the hierarchy Awake has not run yet when the label is set, so its
  // later entry carries the given label, not "probe".
  Probe* probe(Engine::GameObject* g, const std::string& label) {
    auto* p = g->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  // The exchange leaves an empty journal behind, so each check sees only what happened since the
  // previous take().
  std::vector<std::string> take() { return std::exchange(Probe::journal(), {}); }
  // The expected orders below count on exactly one FixedUpdate per probe in each RunFrame.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(EngineLifeCycle, AddingToAnActiveObjectAwakensAtOnceAndStartsBeforeTheFirstUpdate) {
  auto* g = new Engine::GameObject("g");
  auto* a = g->AddComponent<Probe>();
  a->label = "a";
  // Awake and OnEnable ran inside AddComponent, before the label was set.
  EXPECT_THAT(take(), ElementsAre("probe.Awake", "probe.OnEnable"));
  probe(g, "b");
  take();
  player.RunFrame();
  EXPECT_THAT(take(), ElementsAre("a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                  "a.LateUpdate", "b.LateUpdate"));
  // The second frame has no Start entries: Start runs once per component.
  player.RunFrame();
  EXPECT_THAT(take(), ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                  "b.LateUpdate"));
}

TEST_F(EngineLifeCycle, AComponentAddedDuringAFrameStartsTheNextFrame) {
  auto* g = new Engine::GameObject("g");
  Probe* a = probe(g, "a");
  a->onUpdate = [g, this](Probe& self) {
    probe(g, "late");
    self.onUpdate = nullptr;
  };
  player.RunFrame();
  // The late probe gets Awake and OnEnable in the middle of a's Update, but no Start, Update or
  // LateUpdate until the next frame.
  EXPECT_THAT(take(), ElementsAre("probe.Awake", "probe.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "probe.Awake",
                                  "probe.OnEnable", "a.LateUpdate"));
  player.RunFrame();
  EXPECT_THAT(take(), ElementsAre("late.Start", "a.FixedUpdate", "late.FixedUpdate", "a.Update", "late.Update",
                                  "a.LateUpdate", "late.LateUpdate"));
}

TEST_F(EngineLifeCycle, DisabledAndInactiveComponentsGetNoUpdates) {
  auto* g = new Engine::GameObject("g");
  Probe* a = probe(g, "a");
  Probe* b = probe(g, "b");
  player.RunFrame();
  take();
  a->SetEnabled(false);
  EXPECT_THAT(take(), ElementsAre("a.OnDisable"));
  player.RunFrame();
  EXPECT_THAT(take(), ElementsAre("b.FixedUpdate", "b.Update", "b.LateUpdate"));
  g->SetActive(false);
  // Only b reports OnDisable, since a was already disabled and must not hear it twice.
  EXPECT_THAT(take(), ElementsAre("b.OnDisable"));
  player.RunFrame();
  EXPECT_THAT(take(), IsEmpty());
  a->SetEnabled(true);  // still inactive: nothing yet
  EXPECT_THAT(take(), IsEmpty());
  g->SetActive(true);
  // The enabled flag set on a while inactive takes effect here, and neither component gets a
  // second Awake.
  EXPECT_THAT(take(), ElementsAre("a.OnEnable", "b.OnEnable"));
  (void)b;
}

TEST_F(EngineLifeCycle, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
  auto* parent = new Engine::GameObject("parent");
  auto* child = new Engine::GameObject("child");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  Probe* c = probe(child, "c");
  Probe* disabled = probe(child, "d");
  disabled->SetEnabled(false);
  EXPECT_THAT(take(), IsEmpty());
  // activeSelf is the child's own flag; activeInHierarchy also depends on its parents, and here
  // the parent is off.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  player.RunFrame();
  EXPECT_THAT(take(), IsEmpty());
  parent->SetActive(true);
  // A disabled component is still awoken, but not enabled.
  EXPECT_THAT(take(), ElementsAre("c.Awake", "c.OnEnable", "d.Awake"));
  // Moving under an inactive parent deactivates too.
  auto* inactive = new Engine::GameObject("inactive");
  inactive->SetActive(false);
  child->transform()->SetParent(inactive->transform());
  // d gets no OnDisable because it was never enabled.
  EXPECT_THAT(take(), ElementsAre("c.OnDisable"));
  EXPECT_FALSE(c->isActiveAndEnabled());
}

TEST_F(EngineLifeCycle, DeferredDestroyWaitsForTheFrameEndAndDestroyImmediateDoesNot) {
  auto* g = new Engine::GameObject("g");
  probe(g, "a");
  auto* other = new Engine::GameObject("other");
  probe(other, "o");
  auto* child = new Engine::GameObject("child");
  child->transform()->SetParent(g->transform());
  probe(child, "c");
  player.RunFrame();
  take();
  // Handles turn null when their object is destroyed, so they can be asked afterwards, unlike the
  // raw pointers.
  Reflect::Handle<Engine::GameObject> gh(g), ch(child), oh(other);

  Engine::Object::Destroy(g);
  EXPECT_TRUE(gh);  // still there until the frame's Destroy phase
  player.RunFrame();
  // The condemned objects still take part in the whole frame and are torn down last, the parent
  // before its child. Within a phase the probes run in the order they were added (a, o, c), not by
  // hierarchy.
  EXPECT_THAT(take(), ElementsAre("a.FixedUpdate", "o.FixedUpdate", "c.FixedUpdate", "a.Update", "o.Update",
                                  "c.Update", "a.LateUpdate", "o.LateUpdate", "c.LateUpdate", "a.OnDisable",
                                  "a.OnDestroy", "c.OnDisable", "c.OnDestroy"));
  EXPECT_TRUE(gh.IsNull());
  EXPECT_TRUE(ch.IsNull());  // children go with their parent

  Engine::Object::DestroyImmediate(other);
  EXPECT_THAT(take(), ElementsAre("o.OnDisable", "o.OnDestroy"));
  EXPECT_TRUE(oh.IsNull());
  EXPECT_TRUE(Engine::Object::IsNull(Reflect::Variant::FromObject(nullptr)));
}

TEST_F(EngineLifeCycle, DestroyingAComponentLeavesItsObjectAndTheTransformCannotBeDestroyed) {
  auto* g = new Engine::GameObject("g");
  Probe* a = probe(g, "a");
  Probe* b = probe(g, "b");
  take();
  Reflect::Handle<Probe> ah(a);
  Engine::Object::DestroyImmediate(a);
  EXPECT_THAT(take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
  EXPECT_TRUE(ah.IsNull());
  EXPECT_EQ(g->GetComponent<Probe>(), b);
  // Destroying the transform is ignored, so a living object can count on having one.
  Engine::Object::DestroyImmediate(g->transform());
  EXPECT_NE(g->transform(), nullptr);
  player.RunFrame();
  // a was destroyed before its first frame, so it leaves no Start entry.
  EXPECT_THAT(take(), ElementsAre("b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"));
}

TEST_F(EngineLifeCycle, OnDestroyOnlyForAwokenComponentsAndDestroyDuringUpdateIsSafe) {
  auto* sleeping = new Engine::GameObject("sleeping");
  sleeping->SetActive(false);
  probe(sleeping, "s");
  auto* g = new Engine::GameObject("g");
  Probe* killer = probe(g, "k");
  auto* victimObject = new Engine::GameObject("victim");
  probe(victimObject, "v");
  player.RunFrame();
  take();
  killer->onUpdate = [victimObject](Probe&) { Engine::Object::DestroyImmediate(victimObject); };
  player.RunFrame();
  // v had its FixedUpdate earlier in the frame, but k destroys it before its turn in Update, so
  // neither v.Update nor v.LateUpdate may follow.
  EXPECT_THAT(take(), ElementsAre("k.FixedUpdate", "v.FixedUpdate", "k.Update", "v.OnDisable", "v.OnDestroy",
                                  "k.LateUpdate"));
  Engine::Object::DestroyImmediate(sleeping);
  // s never awoke, so it gets neither OnDisable nor OnDestroy.
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(EngineLifeCycle, AnOnDestroyThatDestroysItsOwnObjectIsSafe) {
  auto* g = new Engine::GameObject("g");
  Probe* a = probe(g, "a");
  probe(g, "b");
  // The hook destroys the whole object while a is still being destroyed. a's callbacks must still
  // appear only once, and b goes down with the object.
  a->onDestroy = [](Probe& self) { Engine::Object::DestroyImmediate(self.gameObject()); };
  take();
  Reflect::Handle<Engine::GameObject> handle(g);
  Engine::Object::DestroyImmediate(a);
  EXPECT_TRUE(handle.IsNull());
  EXPECT_THAT(take(), ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
  player.RunFrame();
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(EngineLifeCycle, AnExceptionInACallbackIsLoggedAndTheCallbackRunsAgainNextFrame) {
  auto* g = new Engine::GameObject("g");
  Probe* a = probe(g, "a");
  probe(g, "b");
  a->onUpdate = [](Probe& self) {
    // Counted before the throw, so hits is the number of attempts: 2 after two frames.
    ++self.hits;
    throw std::runtime_error("update failed");
  };
  player.RunFrame();
  player.RunFrame();
  EXPECT_EQ(a->hits, 2);
  auto entries = take();
  // b reaching LateUpdate in both frames shows that a's exception stops neither the other
  // components nor the later phases.
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "b.LateUpdate"), 2);
}

TEST_F(EngineLifeCycle, FindLooksAtActiveObjectsByNameAndPath) {
  auto* root = new Engine::GameObject("root");
  auto* arm = new Engine::GameObject("arm");
  arm->transform()->SetParent(root->transform());
  auto* hand = new Engine::GameObject("hand");
  hand->transform()->SetParent(arm->transform());
  // GameObject::Find takes a bare name at any depth, but a path must begin at a root: "arm/hand"
  // fails because arm has a parent. Transform::Find starts its path below the transform itself.
  EXPECT_EQ(Engine::GameObject::Find("hand"), hand);
  EXPECT_EQ(Engine::GameObject::Find("root/arm/hand"), hand);
  EXPECT_EQ(root->transform()->Find("arm/hand"), hand->transform());
  EXPECT_EQ(Engine::GameObject::Find("arm/hand"), nullptr);
  // This hides hand too, which is inactive through its parent although its own flag is still on.
  arm->SetActive(false);
  EXPECT_EQ(Engine::GameObject::Find("hand"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Engine::Transform>(), root->transform());
  Probe* p = probe(hand, "p");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  // The search includes the starting object: root, arm and hand make 3.
  EXPECT_EQ(root->GetComponentsInChildren<Engine::Transform>(true).size(), 3u);
}

}  // namespace
}  // namespace EngineTest
