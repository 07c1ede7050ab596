/*
 * Loads UI packages from JSON and checks the objects built from them: nested components,
 * controllers, transitions, typing, pooled lists and the errors for bad descriptions. A test calls
 * Add to register a package, then creates a component by package and item name or by URL and works
 * on it directly. No player runs here, so a transition moves only when the test advances the tween
 * manager.
 */
#include <gtest/gtest.h>

#include "tween/TweenManager.h"
#include "uikit/Controller.h"
#include "uikit/GComponent.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"
#include "uikit/PackageFormatError.h"
#include "uikit/Stage.h"
#include "uikit/Transition.h"
#include "uikit/TypingEffect.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using UIKit::GComponent;
using UIKit::GObject;

// A loading form: a box component of its own package inside a frame component.
const char* kLoading = R"({"package": "Loading", "id": "ld01",
  "atlases": [{"id": "a0", "file": "Loading_atlas0.png"}],
  "items": [
    {"id": "i0", "name": "dot", "type": "image", "atlas": "a0", "rect": [0, 0, 8, 8]},
    {"id": "c2", "name": "Box", "type": "component", "size": [200, 100],
     "controllers": [{"name": "c1", "pages": ["yesno", "ok"]}],
     "children": [
       {"type": "text", "name": "n17", "text": "hello"},
       {"type": "graph", "name": "n15", "size": [40, 20], "visibleOn": {"controller": "c1", "pages": [0]}},
       {"type": "graph", "name": "n18", "size": [40, 20], "visibleOn": {"controller": "c1", "pages": [1]}}]},
    {"id": "c1", "name": "Frame", "type": "component", "size": [300, 200],
     "controllers": [{"name": "c1", "pages": ["normal", "box"]}],
     "children": [
       {"type": "component", "name": "n10", "src": "c2", "xy": [10, 10]},
       {"type": "image", "name": "n5", "src": "i0"}],
     "transitions": [{"name": "t0", "items": [
       {"target": "n5", "property": "xy", "duration": 1, "from": [0, 0], "to": [100, 50], "ease": "linear"}]}]},
    {"id": "c0", "name": "Main", "type": "component", "size": [400, 300],
     "children": [{"type": "component", "name": "n10", "src": "ui://Loading/Frame"}]}]})";

class PackageTest : public UIFixture {};

TEST_F(PackageTest, NestedComponentsResolveByPath) {
  Add(kLoading, "Loading");
  GObject* main = UIKit::UIPackage::CreateObjectOf("Loading", "Main");
  ASSERT_NE(main, nullptr);
  GComponent* com = main->asCom();
  // n10 names two things: the Frame inside Main and the Box inside that Frame. GetChild goes down
  // one level, so each step needs its own call, while the dotted path below does it in one.
  GObject* text = com->GetChild("n10")->asCom()->GetChild("n10")->asCom()->GetChild("n17");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "hello");
  EXPECT_EQ(com->GetChildByPath("n10.n10.n17"), text);
  EXPECT_EQ(com->GetChildByPath("n10.n5.x"), nullptr);  // n5 is an image, not a component
  EXPECT_EQ(com->GetChildByPath("n10.nope"), nullptr);
  EXPECT_EQ(com->GetChild("n10")->resourceURL(), "ui://Loading/Frame");
}

TEST_F(PackageTest, ControllerPagesShowTheirChildren) {
  Add(kLoading, "Loading");
  GComponent* box = UIKit::UIPackage::CreateObjectOf("Loading", "Box")->asCom();
  UIKit::Controller* c = box->GetController("c1");
  ASSERT_NE(c, nullptr);
  // Page 0, yesno, is selected from the start; n15 is listed for page 0 and n18 for page 1.
  EXPECT_TRUE(box->GetChild("n15")->shown());
  EXPECT_FALSE(box->GetChild("n18")->shown());
  int changes = 0;
  c->onChanged().Add([&](UIKit::EventContext&) { ++changes; });
  c->SetSelectedPage("ok");
  EXPECT_EQ(c->selectedIndex(), 1);
  EXPECT_FALSE(box->GetChild("n15")->shown());
  EXPECT_TRUE(box->GetChild("n18")->shown());
  // Page 1 is already selected, so this must not fire again; otherwise changes would be 2.
  c->SetSelectedIndex(1);
  EXPECT_EQ(changes, 1);
  EXPECT_THROW(c->SetSelectedIndex(2), std::out_of_range);
  EXPECT_THROW(c->SetSelectedPage("none"), std::invalid_argument);
}

TEST_F(PackageTest, ATransitionPlaysOverItsDurationAndStopsAtItsEnd) {
  Add(kLoading, "Loading");
  GComponent* frame = UIKit::UIPackage::CreateObjectOf("Loading", "Frame")->asCom();
  UIKit::Transition* t = frame->GetTransition("t0");
  ASSERT_NE(t, nullptr);
  int done = 0;
  t->Play([&] { ++done; });
  // Half of the 1 second duration with a linear ease: (0, 0) to (100, 50) stands at (50, 25).
  Tween::TweenManager::Advance(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(frame->GetChild("n5")->x(), 50);
  EXPECT_FLOAT_EQ(frame->GetChild("n5")->y(), 25);
  // 0.5 + 0.6 runs past the end; x stops at 100 instead of going on to 110, and the callback runs
  // once.
  Tween::TweenManager::Advance(0.6f, 0.6f);
  EXPECT_FLOAT_EQ(frame->GetChild("n5")->x(), 100);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->playing());

  t->Play([&] { ++done; });
  Tween::TweenManager::Advance(0.1f, 0.1f);
  // At 0.1 seconds x would be 10; Stop jumps to the end value rather than leaving the object
  // midway.
  t->Stop();
  EXPECT_FLOAT_EQ(frame->GetChild("n5")->x(), 100);
  EXPECT_EQ(done, 1);  // stopping does not call back unless asked
}

TEST_F(PackageTest, TheTypingEffectPrintsOneCharacterAtATime) {
  Add(kLoading, "Loading");
  GComponent* box = UIKit::UIPackage::CreateObjectOf("Loading", "Box")->asCom();
  auto* field = dynamic_cast<UIKit::GTextField*>(box->GetChild("n17"));
  field->SetUBBEnabled(true);
  field->SetText("[color=#ff0000]ab[/color]c");
  UIKit::TypingEffect typing(field);
  typing.Start();
  // Start hides the text; each PrintNext then shows one more character and returns false once none
  // is left. The tags do not count, so the text has three: a, b and c.
  EXPECT_EQ(field->visibleCharacters(), 0);
  EXPECT_TRUE(typing.PrintNext());
  EXPECT_TRUE(typing.PrintNext());
  EXPECT_EQ(field->visibleCharacters(), 2);
  EXPECT_TRUE(typing.PrintNext());
  EXPECT_FALSE(typing.PrintNext());  // markup is not printed
  typing.Start();
  typing.PrintNext();
  typing.Cancel();
  // Cancel gives -1, not the 1 reached so far, so the count of printed characters is dropped.
  EXPECT_EQ(field->visibleCharacters(), -1);
}

TEST_F(PackageTest, AListReusesPooledItems) {
  Add(kLoading, "Loading");
  GComponent* holder = UIKit::UIPackage::CreateObjectOf("Loading", "Main")->asCom();
  auto* list = UIKit::UIObjectFactory::New<UIKit::GList>();
  holder->AddChild(list);
  // Names the item the list creates, so it has to be set before the item count.
  list->defaultItem = "ui://Loading/Box";
  list->SetNumItems(3);
  ASSERT_EQ(list->numItems(), 3);
  // Boxes are 100 high and stacked without a gap, so the third starts at 2 * 100.
  EXPECT_FLOAT_EQ(list->GetChildAt(2)->y(), 200);
  GObject* second = list->GetChildAt(1);
  GObject* third = list->GetChildAt(2);
  list->SetNumItems(1);
  EXPECT_EQ(list->itemPool().count(), 2);
  GObject* again = list->AddItemFromPool();
  // Which of the two comes back is left open; being one of them shows that no new item was made.
  EXPECT_TRUE(again == second || again == third);
  EXPECT_EQ(list->itemPool().count(), 1);
}

// One bad description and the exact text its error must carry.
struct Malformed {
  const char* description;
  const char* message;
};

class MalformedPackageTest : public UIFixture, public testing::WithParamInterface<Malformed> {};

TEST_P(MalformedPackageTest, NamesPackageItemAndField) {
  try {
    // This name shows up in the message only when the JSON cannot be read; the other cases expect
    // the package's own name, P.
    Add(GetParam().description, "Given");
    // Reached only when Add does not throw; an exception of another type passes the catch and
    // fails the test as well.
    FAIL() << "accepted";
  } catch (const UIKit::PackageFormatError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// Apart from the broken JSON, a message leads to the fault by package, item and field path. In the
// atlas case the rect runs from 60 to 68, past the 64 texels of the fixture's atlas; in the page
// case the controller has one page, so only index 0 exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPackageTest,
    testing::Values(
        Malformed{"[1", "UI package 'Given': invalid JSON at offset 2: Missing a comma or ']' after an array element."},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, 1],
                      "children": [{"type": "image", "name": "n1", "src": "zz"}]}]})",
                  "UI package 'P': item 'Main': children[0].src: no item \"zz\""},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, 1],
                      "children": [{"type": "graph", "name": "n1", "alpah": 1}]}]})",
                  "UI package 'P': item 'Main': children[0].alpah: unknown key"},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, -1]}]})",
                  "UI package 'P': item 'Main': size[1]: must lie in 0..16384"},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, 1],
                      "controllers": [{"name": "c1", "pages": ["a"]}],
                      "children": [{"type": "graph", "name": "n1", "visibleOn": {"controller": "c1", "pages": [3]}}]}]})",
                  "UI package 'P': item 'Main': children[0].visibleOn.pages[0]: controller \"c1\" has no page 3"},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "i", "name": "pic", "type": "image", "atlas": "none", "rect": [0, 0, 1, 1]}]})",
                  "UI package 'P': item 'pic': atlas: no atlas \"none\""},
        Malformed{R"({"package": "P", "id": "p", "atlases": [{"id": "a", "file": "a.png"}],
                      "items": [{"id": "i", "name": "pic", "type": "image", "atlas": "a", "rect": [60, 0, 8, 8]}]})",
                  "UI package 'P': item 'pic': rect: lies outside atlas \"a.png\" of 64x64"},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, 1],
                      "transitions": [{"name": "t", "items": [{"target": "n9", "property": "xy", "from": [0, 0], "to": [1, 1]}]}]}]})",
                  "UI package 'P': item 'Main': transitions[0].items[0].target: no child \"n9\""},
        Malformed{R"({"package": "P", "id": "p", "items": [{"id": "c", "type": "component"}]})",
                  "UI package 'P': items[0].name: required"}));

TEST_F(PackageTest, AComponentThatHoldsItselfIsAnErrorNotACrash) {
  // The package itself loads; the loop only shows when Main is built and asks for itself again as
  // its child.
  Add(R"({"package": "Loop", "id": "lp", "items": [{"id": "c", "name": "Main", "type": "component", "size": [1, 1],
          "children": [{"type": "component", "name": "n1", "src": "c"}]}]})",
      "Loop");
  EXPECT_THROW(UIKit::UIPackage::CreateObjectOf("Loop", "Main"), UIKit::PackageFormatError);
  // Objects made before the throw must not be left behind on the stage.
  EXPECT_EQ(UIKit::Stage::inst().looseCount(), 0);
}

TEST_F(PackageTest, ARemovedPackageIsGoneByNameAndId) {
  Add(kLoading, "Loading");
  EXPECT_NE(UIKit::UIPackage::GetById("ld01"), nullptr);
  // Removed by id here, yet the lookup by name has to fail too, and a URL into the package then
  // gives null, not an exception.
  UIKit::UIPackage::RemovePackage("ld01");
  EXPECT_EQ(UIKit::UIPackage::GetByName("Loading"), nullptr);
  EXPECT_EQ(UIKit::UIPackage::CreateObjectFromURL("ui://Loading/Main"), nullptr);
}

}  // namespace
