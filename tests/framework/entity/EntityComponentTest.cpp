/*
 * Shows, hides, attaches and pools entities in a running player and checks the order of what
 * happens. Logics and event handlers append lines to one global journal, which the tests take and
 * compare, so callbacks and events appear in a single sequence. A show or hide is requested
 * through the entity component, and frames must then run before its event arrives. Prefabs are
 * small JSON files written to a temporary folder, and frames have a fixed length of 0.02 s, which
 * makes the pool's timing countable in frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "reflect/Registry.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Framework::Entity;
using Framework::EntityLogic;
using testing::ElementsAre;
using testing::HasSubstr;

// Serves both as the folder below the temporary root and as the start of the asset names given to
// ShowEntity. The closing slash matters, because file names are simply appended.
const std::string kEntityPath = "Assets/Game/BuildResources/Entity/";

// What the logics and the entity events tell, one line each: "7:init",
// "7:attached 8", "event:show 7 payload" (the entity id first).
std::vector<std::string> entityJournal;

// The leading space lets the result be appended directly, with nothing added when there is no user
// data. The cast throws for anything but std::string, so tests must pass std::string("a") and not
// a plain literal.
std::string UserText(const std::any& userData) {
  return userData.has_value() ? " " + std::any_cast<std::string>(userData) : "";
}

// Records the callbacks an entity logic receives. The overrides that write to the journal call the
// base class first, so its own handling is done by the time the line is added.
class RecordingEntityLogic : public EntityLogic {
  REFLECT_CLASS(RecordingEntityLogic, EntityLogic)
 public:
  static void Bind(Reflect::ClassBuilder<RecordingEntityLogic>&) {}

  void OnInit(const std::any& userData) override {
    EntityLogic::OnInit(userData);
    log("init" + UserText(userData));
  }
  void OnShow(const std::any& userData) override {
    EntityLogic::OnShow(userData);
    log("show" + UserText(userData));
  }
  void OnHide(bool isShutdown, const std::any& userData) override {
    EntityLogic::OnHide(isShutdown, userData);
    log("hide");
  }
  void OnAttached(EntityLogic* child, Engine::Transform* at, const std::any& userData) override {
    EntityLogic::OnAttached(child, at, userData);
    log("attached " + std::to_string(child->GetEntity()->Id()) + " at " + at->gameObject()->name());
  }
  void OnAttachTo(EntityLogic* parent, Engine::Transform* at, const std::any& userData) override {
    EntityLogic::OnAttachTo(parent, at, userData);
    log("attach-to " + std::to_string(parent->GetEntity()->Id()));
  }
  void OnDetached(EntityLogic* child, const std::any& userData) override {
    EntityLogic::OnDetached(child, userData);
    log("detached " + std::to_string(child->GetEntity()->Id()));
  }
  void OnDetachFrom(EntityLogic* parent, const std::any& userData) override {
    EntityLogic::OnDetachFrom(parent, userData);
    log("detach-from " + std::to_string(parent->GetEntity()->Id()));
  }
  // Counts instead of writing to the journal, so frames that run while a test waits add no lines
  // to it.
  void OnUpdate(float, float) override {
    ++updates;
    // The callback is taken out of the member before it is called, so it runs once and not again
    // in later frames.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }

  int updates = 0;
  std::function<void()> onUpdate;

 private:
  // The id is read when the line is written. A pooled instance shown again under another id
  // therefore logs under the new one.
  void log(const std::string& what) { entityJournal.push_back(std::to_string(GetEntity()->Id()) + ":" + what); }
};

// A second logic type with the same recording, for showing a pooled instance with a logic other
// than the one it had. Being derived, it also counts as a RecordingEntityLogic.
class OtherEntityLogic : public RecordingEntityLogic {
  REFLECT_CLASS(OtherEntityLogic, RecordingEntityLogic)
 public:
  static void Bind(Reflect::ClassBuilder<OtherEntityLogic>&) {}
};

// The static_cast relies on the subscription: this handler must be registered under the id of
// exactly this event type. The same holds for the two handlers below.
void OnShowEntitySuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ShowEntitySuccessEventArgs&>(e);
  entityJournal.push_back("event:show " + std::to_string(args.GetEntity()->Id()) + UserText(args.UserData));
}
void OnShowEntityFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::ShowEntityFailureEventArgs&>(e);
  entityJournal.push_back("event:failure " + std::to_string(args.EntityId) + " " + args.EntityGroupName + " " +
                    args.EntityLogicType + UserText(args.UserData));
}
void OnHideEntityComplete(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::HideEntityCompleteEventArgs&>(e);
  entityJournal.push_back("event:hide " + std::to_string(args.EntityId) + " " + args.GetEntityGroup()->Name());
}

// Editor-mode resources over a folder of entity templates "Hero" (with a
// child "Body/Hand") and "Fx"; group "Role" (capacity 3, expires after 1 s,
// released every 0.1 s) and "Effect".
class EntityComponentTest : public ::testing::Test {
 protected:
  EntityComponentTest() {
    Framework::RegisterTypes();
    Reflect::Registry::Register<RecordingEntityLogic>("FrameworkTest", "RecordingEntityLogic");
    Reflect::Registry::Register<OtherEntityLogic>("FrameworkTest", "OtherEntityLogic");
    // The journal is global and outlives the fixture, so lines from the test before have to be
    // dropped here.
    entityJournal.clear();
    write("Hero.prefab", R"({"name": "Hero", "children": [{"name": "Body", "children": [{"name": "Hand"}]}]})");
    write("Fx.prefab", R"({"name": "Fx"})");
    // Cut off on purpose: the file exists but cannot be parsed, which is a different failure from
    // a missing asset.
    write("Broken.prefab", R"({"name": )");
    auto* root = new Engine::GameObject("Framework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    resources = root->AddComponent<Framework::ResourceComponent>();
    resources->SetEditorResourcePath(temp.Path().string());
    auto* events = root->AddComponent<Framework::EventComponent>();
    events->Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(), Framework::EventHandler::Of(&OnShowEntitySuccess));
    events->Subscribe(Framework::ShowEntityFailureEventArgs::EventId(), Framework::EventHandler::Of(&OnShowEntityFailure));
    events->Subscribe(Framework::HideEntityCompleteEventArgs::EventId(), Framework::EventHandler::Of(&OnHideEntityComplete));
    entities = root->AddComponent<Framework::EntityComponent>();
    EXPECT_TRUE(entities->AddEntityGroup("Role", 0.1f, 3, 1.0f, 0));
    // With 60 s for both times and room for 8 instances, pooling limits do not come into play for
    // this group in these short tests.
    EXPECT_TRUE(entities->AddEntityGroup("Effect", 60, 8, 60, 0));
  }

  void write(const std::string& name, const std::string& text) {
    fs::create_directories(temp.Path() / kEntityPath);
    std::ofstream(temp.Path() / kEntityPath / name, std::ios::binary) << text;
  }
  // Shows and waits for the show to end either way; the events come in the frame of the show or the next.
  Entity* show(int id, const std::string& asset, const std::any& userData = {}, int priority = 0,
               const Reflect::TypeInfo& logic = RecordingEntityLogic::StaticType(), const std::string& group = "Role") {
    entities->ShowEntity(id, logic, kEntityPath + asset + ".prefab", group, priority, userData);
    // Holds for pooled instances as well: the show must not end inside the call.
    EXPECT_TRUE(entities->IsLoadingEntity(id));
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !entities->IsLoadingEntity(id); }));
    // One more frame, because the event may come a frame after loading has ended. Without it, a
    // line could turn up in a later take().
    player.RunFrame();
    return entities->GetEntity(id);
  }
  void hide(int id) {
    entities->HideEntity(id, {});
    // The hide event is delivered in a frame, not inside HideEntity, so the journal is complete
    // only after this.
    player.RunFrame();
  }
  // Empties the journal as it returns it, so the next call gives only what happened in between.
  std::vector<std::string> take() { return std::exchange(entityJournal, {}); }

  // Declared first, so the player exists before the constructor body creates game objects and is
  // destroyed after the other members. The component pointers below do not own what they point to.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  TestSupport::TempFolder temp;
  Framework::ResourceComponent* resources = nullptr;
  Framework::EntityComponent* entities = nullptr;
};

TEST_F(EntityComponentTest, GroupsAreNamedAndEnumerated) {
  EXPECT_TRUE(entities->HasEntityGroup("Role"));
  EXPECT_FALSE(entities->HasEntityGroup("role"));
  // A name already in use is answered with false, while the invalid arguments further down throw.
  EXPECT_FALSE(entities->AddEntityGroup("Role", 1, 1, 1, 1)) << "a second group of one name";
  Framework::EntityGroup* role = entities->GetEntityGroup("Role");
  EXPECT_EQ(role->InstanceCapacity(), 3);
  EXPECT_FLOAT_EQ(role->InstanceExpireTime(), 1.0f);
  EXPECT_FLOAT_EQ(role->InstanceAutoReleaseInterval(), 0.1f);
  EXPECT_EQ(entities->EntityGroupCount(), 2);
  EXPECT_EQ(entities->GetAllEntityGroups().size(), 2u);
  EXPECT_THROW(entities->AddEntityGroup("", 1, 1, 1, 0), std::invalid_argument);
  EXPECT_THROW(entities->AddEntityGroup("Bad", 1, -1, 1, 0), std::invalid_argument);

  show(1, "Hero");
  show(2, "Fx");
  show(3, "Fx", {}, 0, RecordingEntityLogic::StaticType(), "Effect");
  // Role holds entities 1 and 2, one of them an Fx. Entity 3 is the other Fx but belongs to
  // Effect, so the component finds two of that asset and three entities in all.
  EXPECT_EQ(role->EntityCount(), 2);
  EXPECT_EQ(role->GetEntities(kEntityPath + "Fx.prefab").size(), 1u);
  EXPECT_EQ(entities->GetEntities(kEntityPath + "Fx.prefab").size(), 2u);
  EXPECT_EQ(entities->GetEntity(3)->GetEntityGroup(), entities->GetEntityGroup("Effect"));
  EXPECT_EQ(entities->GetAllLoadedEntities().size(), 3u);
}

TEST_F(EntityComponentTest, AShowEndsInALaterFrameWithTheUserDataOnTheSuccessEvent) {
  entities->ShowEntity(7, RecordingEntityLogic::StaticType(), kEntityPath + "Hero.prefab", "Role", 0, std::string("payload"));
  EXPECT_TRUE(entities->IsLoadingEntity(7));
  EXPECT_FALSE(entities->HasEntity(7));
  EXPECT_THAT(entities->GetAllLoadingEntityIds(), ElementsAre(7));
  EXPECT_TRUE(take().empty()) << "nothing inside the call";
  ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return entities->HasEntity(7); }));
  player.RunFrame();
  // The logic is initialised and shown before the event goes out, so an event handler meets an
  // entity that is ready. The user data reaches all three.
  EXPECT_THAT(take(), ElementsAre("7:init payload", "7:show payload", "event:show 7 payload"));
  Entity* entity = entities->GetEntity(7);
  EXPECT_EQ(entity->EntityAssetName(), kEntityPath + "Hero.prefab");
  EXPECT_TRUE(entity->Logic()->Available());
  EXPECT_TRUE(entity->gameObject()->activeSelf());
  EXPECT_EQ(entity->transform()->parent(), entities->GetEntityGroup("Role")->Root()->transform());
  // The count is taken just before a single frame, since the frames run while waiting have already
  // raised it by an unknown amount.
  const int before = static_cast<RecordingEntityLogic*>(entity->Logic())->updates;
  player.RunFrame();
  EXPECT_EQ(static_cast<RecordingEntityLogic*>(entity->Logic())->updates, before + 1);
}

TEST_F(EntityComponentTest, ABadShowIsRefusedInTheCall) {
  show(1, "Hero");
  EXPECT_THROW(entities->ShowEntity(1, RecordingEntityLogic::StaticType(), kEntityPath + "Fx.prefab", "Role", 0, {}),
               std::invalid_argument);
  // No frame runs after this call, so id 2 is still loading when the next line asks for it again.
  entities->ShowEntity(2, RecordingEntityLogic::StaticType(), kEntityPath + "Fx.prefab", "Role", 0, {});
  EXPECT_THROW(entities->ShowEntity(2, RecordingEntityLogic::StaticType(), kEntityPath + "Fx.prefab", "Role", 0, {}),
               std::invalid_argument)
      << "an id still loading";
  // Id 3 is free and stays so, which leaves the unknown group, the empty asset name and the
  // unsuitable logic type as the reasons for the three refusals.
  EXPECT_THROW(entities->ShowEntity(3, RecordingEntityLogic::StaticType(), kEntityPath + "Fx.prefab", "None", 0, {}),
               std::invalid_argument);
  EXPECT_THROW(entities->ShowEntity(3, RecordingEntityLogic::StaticType(), "", "Role", 0, {}), std::invalid_argument);
  EXPECT_THROW(entities->ShowEntity(3, Framework::EntityComponent::StaticType(), kEntityPath + "Fx.prefab", "Role", 0, {}),
               std::invalid_argument);
  EXPECT_THROW(entities->HideEntity(9, {}), std::invalid_argument);
  // An entity cannot be its own parent, and id 9 was never shown.
  EXPECT_THROW(entities->AttachEntity(1, 1, "", {}), std::invalid_argument);
  EXPECT_THROW(entities->AttachEntity(1, 9, "", {}), std::invalid_argument);
}

TEST_F(EntityComponentTest, AMissingOrBrokenAssetFiresTheFailureEventWithTheUserData) {
  // Both rounds use id 5: a failed show has to free its id, or the second ShowEntity would throw.
  for (const char* asset : {"Missing", "Broken"}) {
    SCOPED_TRACE(asset);
    entities->ShowEntity(5, RecordingEntityLogic::StaticType(), kEntityPath + asset + ".prefab", "Effect", 0,
                         std::string("mine"));
    ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !entities->IsLoadingEntity(5); }));
    player.RunFrame();
    // There is no init or show line, because a failed show never reaches a logic. The type appears
    // with the namespace it was registered under.
    EXPECT_THAT(take(), ElementsAre("event:failure 5 Effect FrameworkTest.RecordingEntityLogic mine"));
    EXPECT_FALSE(entities->HasEntity(5));
  }
}

TEST_F(EntityComponentTest, HideParksTheInstanceAndTheNextShowOfTheAssetReusesIt) {
  Entity* first = show(1, "Hero", std::string("a"));
  // Kept so that the object can be examined after the hide, when it is inactive but not destroyed.
  Engine::GameObject* object = first->gameObject();
  take();
  hide(1);
  EXPECT_THAT(take(), ElementsAre("1:hide", "event:hide 1 Role"));
  EXPECT_FALSE(entities->HasEntity(1));
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(entities->GetEntityGroup("Role")->PooledInstanceCount(), 1);

  entities->ShowEntity(2, RecordingEntityLogic::StaticType(), kEntityPath + "Hero.prefab", "Role", 0, std::string("b"));
  EXPECT_TRUE(entities->IsLoadingEntity(2)) << "a pooled show still ends in a later frame";
  // Two frames cover the end of the show and its event, which may come one frame later.
  player.RunFrame();
  player.RunFrame();
  // The Entity object itself is reused and takes the new id. A pointer kept across a hide can thus
  // come to stand for a different entity.
  EXPECT_EQ(entities->GetEntity(2), first);
  EXPECT_EQ(first->Id(), 2);
  EXPECT_THAT(take(), ElementsAre("2:show b", "event:show 2 b")) << "no second init";
  EXPECT_EQ(entities->GetEntityGroup("Role")->PooledInstanceCount(), 0);

  // Another logic type on the same instance: a new logic, initialised.
  hide(2);
  take();
  Entity* again = show(3, "Hero", std::string("c"), 0, OtherEntityLogic::StaticType());
  EXPECT_EQ(again, first);
  EXPECT_EQ(&again->Logic()->GetType(), &OtherEntityLogic::StaticType());
  // The one found is the new logic, which derives from RecordingEntityLogic; two would mean the
  // old component had stayed on the object.
  EXPECT_EQ(object->GetComponents<RecordingEntityLogic>().size(), 1u) << "the old logic is gone";
  EXPECT_THAT(take(), ElementsAre("3:init c", "3:show c", "event:show 3 c"));
}

TEST_F(EntityComponentTest, HidingAShowStillLoadingCancelsIt) {
  entities->ShowEntity(4, RecordingEntityLogic::StaticType(), kEntityPath + "Fx.prefab", "Role", 0, {});
  entities->HideEntity(4, {});
  EXPECT_FALSE(entities->IsLoadingEntity(4));
  // Gives the cancelled load time to finish. The journal must stay empty even then, so a cancelled
  // show raises neither a success, a failure nor a hide event.
  TestSupport::PlayerFrames::Run(player, 5);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(entities->HasEntity(4));
  // Counts shown and parked instances alike, so nothing of the cancelled show was left in the
  // pool.
  EXPECT_EQ(entities->GetEntityGroup("Role")->InstanceCount(), 0);
}

TEST_F(EntityComponentTest, ThePoolReleasesTheLowestPriorityPastItsCapacity) {
  // Four instances of one asset in a group of capacity 3, priorities 5, 1, 3, 2.
  std::vector<Reflect::Handle<Engine::GameObject>> objects;
  const int priorities[] = {5, 1, 3, 2};
  // The handles become null once their object is destroyed, which a raw pointer could not tell.
  // Entity 1 is at objects[0], so indexes are one below the ids.
  for (int id = 1; id <= 4; ++id) objects.emplace_back(show(id, "Fx", {}, priorities[id - 1])->gameObject());
  Framework::EntityGroup* role = entities->GetEntityGroup("Role");
  EXPECT_EQ(role->InstanceCount(), 4) << "shown instances are never released";
  hide(3);
  // Four instances exceed the capacity of 3, but only a parked one may go. Entity 3 is released
  // with priority 3, although entities 2 and 4 have lower ones, because those are still shown.
  EXPECT_EQ(role->InstanceCount(), 3) << "parking over capacity releases the parked one";
  EXPECT_TRUE(objects[2].IsNull());
  hide(1);
  hide(2);
  hide(4);
  // Three parked instances just fit the capacity of 3, so none has been released yet.
  EXPECT_EQ(role->PooledInstanceCount(), 3);
  // Now two of the three must go, the lowest priorities first: entity 2 with 1 and entity 4 with
  // 2. Entity 1 with 5 remains.
  role->SetInstanceCapacity(1);
  player.RunFrame();
  EXPECT_EQ(role->InstanceCount(), 1);
  EXPECT_FALSE(objects[0].IsNull()) << "the priority-5 instance stays";
  EXPECT_TRUE(objects[1].IsNull());
  EXPECT_TRUE(objects[3].IsNull());
}

TEST_F(EntityComponentTest, ThePoolReleasesInstancesUnusedPastTheExpireTime) {
  const Reflect::Handle<Engine::GameObject> object = show(1, "Fx")->gameObject();
  hide(1);
  TestSupport::PlayerFrames::Run(player, 40);  // 0.8 s of a 1 s expire time
  EXPECT_EQ(entities->GetEntityGroup("Role")->PooledInstanceCount(), 1);
  // Another 0.4 s brings the total to about 1.2 s. That is past the expire time of 1 s and the
  // release interval of 0.1 s that may follow before the pool looks again.
  TestSupport::PlayerFrames::Run(player, 20);
  EXPECT_EQ(entities->GetEntityGroup("Role")->PooledInstanceCount(), 0);
  EXPECT_TRUE(object.IsNull());
}

TEST_F(EntityComponentTest, AttachPutsTheChildUnderTheParentsTransformPath) {
  Entity* hero = show(1, "Hero");
  Entity* fx = show(2, "Fx");
  show(3, "Fx", {}, 0, RecordingEntityLogic::StaticType(), "Effect");
  take();
  entities->AttachEntity(2, 1, "Body/Hand", {});
  // The child hears of the attachment before the parent does.
  EXPECT_THAT(take(), ElementsAre("2:attach-to 1", "1:attached 2 at Hand"));
  EXPECT_EQ(fx->transform()->parent(), hero->transform()->Find("Body/Hand"));
  EXPECT_EQ(entities->GetParentEntity(2), hero);
  EXPECT_THAT(entities->GetChildEntities(1), ElementsAre(fx));

  // A path that names nothing falls back to the parent's own transform; re-attaching detaches first.
  entities->AttachEntity(2, 1, "Body/Foot", {});
  EXPECT_THAT(take(), ElementsAre("2:detach-from 1", "1:detached 2", "2:attach-to 1", "1:attached 2 at Hero"));
  EXPECT_EQ(fx->transform()->parent(), hero->transform());

  entities->DetachEntity(2, {});
  EXPECT_THAT(take(), ElementsAre("2:detach-from 1", "1:detached 2"));
  // A detached entity returns to its own group's root, where it was before it was attached.
  EXPECT_EQ(fx->transform()->parent(), entities->GetEntityGroup("Role")->Root()->transform());
  EXPECT_EQ(entities->GetParentEntity(2), nullptr);

  // Hiding a parent hides its children first.
  entities->AttachEntity(2, 1, "", {});
  entities->AttachEntity(3, 1, "Body", {});
  take();
  hide(1);
  // The children go in the order they were attached, each detached and hidden before the next, and
  // the parent last. The events follow after all the logic calls, in the same order, each with the
  // entity's own group: entity 3 reports Effect although its parent was in Role.
  EXPECT_THAT(take(), ElementsAre("2:detach-from 1", "1:detached 2", "2:hide", "3:detach-from 1", "1:detached 3",
                                  "3:hide", "1:hide", "event:hide 2 Role", "event:hide 3 Effect",
                                  "event:hide 1 Role"));
  EXPECT_EQ(entities->EntityCount(), 0);
}

TEST_F(EntityComponentTest, AnEntityHiddenByAnotherUpdateGetsNoUpdateOfItsOwn) {
  auto* a = static_cast<RecordingEntityLogic*>(show(1, "Fx")->Logic());
  auto* b = static_cast<RecordingEntityLogic*>(show(2, "Fx")->Logic());
  auto* c = static_cast<RecordingEntityLogic*>(show(3, "Fx")->Logic());
  // Runs inside the update of entity 2, so entity 3 is hidden while the component is still going
  // through its entities for that frame.
  b->onUpdate = [this] { entities->HideEntity(3, {}); };
  const int beforeA = a->updates;
  // Read after all three shows, since the frames run by the later ones also update the earlier
  // entities.
  const int beforeC = c->updates;
  player.RunFrame();
  EXPECT_FALSE(entities->HasEntity(3));
  EXPECT_EQ(a->updates, beforeA + 1);
  // The logic can still be read after the hide: Role has room for 3 instances, so the third is
  // parked and not destroyed.
  EXPECT_EQ(c->updates, beforeC) << "hidden before its turn";
}

}  // namespace
