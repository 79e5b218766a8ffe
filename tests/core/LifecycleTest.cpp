/*
 * Pins down when and in what order the engine runs component hooks as objects are created, shown,
 * disabled, moved and destroyed. Each test builds a small tree, attaches probes that log their
 * hooks to one static journal, steps frames by hand through `app`, then reads order, counts and
 * frame numbers back from that journal. Because the journal is shared, a test that cares about one
 * phase only clears it after the setup frames. Destruction is checked through `Ref` handles, since
 * a raw pointer can't tell that its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreProbe.h"
#include "core/CoreStage.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using test::AddProbe;
using test::CoreProbe;

// Gives the suite its name; the fixture has already loaded StageA, run a frame and emptied the
// journal when a test body starts.
class Lifecycle : public test::CoreStage {};

// A three-level tree whose hooks all become due at once when its root turns active.
SceneObject* BuildHiddenTree() {
  SceneObject* root = SceneObject::Create("Root");
  // Hidden before any probe is attached; on a shown object the hooks would run from inside the
  // attach, one probe at a time.
  root->SetShown(false);
  SceneObject* child = SceneObject::Create("Child", root);
  SceneObject* grandChild = SceneObject::Create("GrandChild", child);
  // Attached deepest first, the reverse of the expected hook order, so that a parent-first journal
  // can't come from the order of attaching.
  AddProbe(grandChild, "GrandChild");
  AddProbe(child, "Child");
  AddProbe(root, "Root");
  return root;
}

TEST_F(Lifecycle, CreateAndShownHooksRunParentFirst) {
  SceneObject* root = BuildHiddenTree();
  EXPECT_TRUE(CoreProbe::Journal().empty()) << "no hook runs on an inactive object";

  root->SetShown(true);

  for (const char* hook : {"Create", "Shown"}) {
    SCOPED_TRACE(hook);
    int r = CoreProbe::IndexOf(std::string("Root.") + hook);
    int c = CoreProbe::IndexOf(std::string("Child.") + hook);
    int g = CoreProbe::IndexOf(std::string("GrandChild.") + hook);
    // `IndexOf` gives -1 for a missing entry, so this check must come first: once r is at least 0,
    // r < c < g also proves that the other two hooks ran.
    ASSERT_GE(r, 0);
    EXPECT_LT(r, c);
    EXPECT_LT(c, g);
  }
  for (const char* tag : {"Root", "Child", "GrandChild"})
    EXPECT_LT(CoreProbe::IndexOf(std::string(tag) + ".Create"), CoreProbe::IndexOf(std::string(tag) + ".Shown")) << tag;
}

TEST_F(Lifecycle, SceneLoadWakesEveryRootParentFirstEvenWhenOneLeavesTheScene) {
  // The middle root moves itself to the persistent objects from its creation hook, as the
  // game's services do; the roots after it must still be woken.
  CoreProbe::OnAnyCreate() = [](CoreProbe& p) {
    // Set through the static action because these probes are read from the scene file and have no
    // actions of their own. The fixture clears it again in `TearDown`.
    if (p.tag == "Service") p.Owner()->MarkPersistent();
  };
  auto& sm = engine::SceneManager::Get();
  auto op = sm.BeginLoad(Tree);
  ASSERT_TRUE(op);
  EXPECT_TRUE(CoreProbe::Journal().empty()) << "built, but not yet part of the game";

  app->Frame();

  ASSERT_TRUE(op->IsDone());
  // A count of exactly 1 catches both failures of a root list that shrinks during the walk: a root
  // skipped, and a root woken twice.
  for (const char* tag : {"First", "Child", "GrandChild", "Service", "Last"}) {
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Create"), 1) << tag;
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Shown"), 1) << tag;
  }
  EXPECT_LT(CoreProbe::IndexOf("First.Create"), CoreProbe::IndexOf("Child.Create"));
  EXPECT_LT(CoreProbe::IndexOf("Child.Create"), CoreProbe::IndexOf("GrandChild.Create"));
  // Looked up by path, since the tree was loaded beside StageA.
  engine::Scene* tree = sm.FindLoaded(Tree);
  ASSERT_NE(tree, nullptr);
  std::vector<std::string> roots;
  for (SceneObject* r : tree->Roots()) roots.push_back(r->Name());
  EXPECT_EQ(roots, (std::vector<std::string>{"First", "Last"}));
  ASSERT_EQ(sm.PersistentScene().RootCount(), 1);
  EXPECT_EQ(sm.PersistentScene().Root(0)->Name(), "Service");
}

TEST_F(Lifecycle, AnObjectThatDestroysItselfWhileBeingCreatedIsNeverShown) {
  // The pattern of a second copy of a service: it removes itself at once.
  SceneObject* twin = SceneObject::Create("Twin");
  // Hidden while the probe is attached, so that the creation hook, and the destruction it asks
  // for, run inside `SetShown(true)` below.
  twin->SetShown(false);
  AddProbe(twin, "Twin",
           [](CoreProbe& p) { p.onCreate = [](CoreProbe& self) { SceneObject::Destroy(self.Owner()); }; });
  Ref<SceneObject> ref = twin;
  twin->SetShown(true);
  EXPECT_EQ(CoreProbe::Count("Twin.Create"), 1);
  // The object still exists here, as destruction waits for the frame; the request alone must be
  // enough to hold back the shown hook.
  EXPECT_EQ(CoreProbe::Count("Twin.Shown"), 0);
  app->Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(CoreProbe::Count("Twin.Teardown"), 1);
  // Counts can't be negative, so a sum of 0 means neither hook ran.
  EXPECT_EQ(CoreProbe::Count("Twin.FirstFrame") + CoreProbe::Count("Twin.Frame"), 0);
}

TEST_F(Lifecycle, DestroyRunsChildrenFirstAtTheEndOfTheFrame) {
  SceneObject* root = BuildHiddenTree();
  root->SetShown(true);
  app->Frame();
  // Drops the hooks of creation and of the first frame, so every entry checked below belongs to
  // the destruction and its frame.
  CoreProbe::Journal().clear();
  Ref<SceneObject> rootRef = root;

  SceneObject::Destroy(root);
  // Reading through the raw pointer is still valid here, because the object lives until the end of
  // the next frame.
  EXPECT_TRUE(root->IsDestroyRequested());
  EXPECT_TRUE(rootRef) << "destruction waits for the end of the frame";
  EXPECT_TRUE(CoreProbe::Journal().empty());

  app->Frame();

  EXPECT_FALSE(rootRef);
  for (const char* tag : {"Root", "Child", "GrandChild"}) {
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Teardown"), 1) << tag;
    EXPECT_LT(CoreProbe::IndexOf(std::string(tag) + ".Hidden"), CoreProbe::IndexOf(std::string(tag) + ".Teardown"));
  }
  EXPECT_LT(CoreProbe::IndexOf("GrandChild.Teardown"), CoreProbe::IndexOf("Child.Teardown"));
  EXPECT_LT(CoreProbe::IndexOf("Child.Teardown"), CoreProbe::IndexOf("Root.Teardown"));
  // It still had its frame hook in the frame it was destroyed in; the hooks of destruction
  // come after it.
  EXPECT_LT(CoreProbe::IndexOf("Root.Frame"), CoreProbe::IndexOf("Root.Hidden"));
}

TEST_F(Lifecycle, ATeardownHookThatAddsComponentsToItsDyingObjectEndsCleanly) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* child = SceneObject::Create("Child", root);
  for (SceneObject* o : {root, child})
    AddProbe(o, o->Name(), [](CoreProbe& p) {
      p.onTeardown = [](CoreProbe& self) {
        // Enough to make the object's component list grow under the teardown.
        for (int i = 0; i < 16; ++i) AddProbe(self.Owner(), "Late");
      };
    });
  // Sits behind the "Root" probe on the same object, whose teardown hook adds 16 more components;
  // it has no action itself and shows whether the walk gets past that growth.
  AddProbe(root, "Second");
  Ref<SceneObject> rootRef = root;
  app->Frame();

  SceneObject::Destroy(root);
  app->Frame();

  EXPECT_FALSE(rootRef);
  EXPECT_EQ(CoreProbe::Count("Root.Teardown"), 1);
  EXPECT_EQ(CoreProbe::Count("Child.Teardown"), 1);
  EXPECT_EQ(CoreProbe::Count("Second.Teardown"), 1) << "the components after it are still torn down";
  // Compares the two counts with each other, so the test leaves open whether a late probe is shown
  // at all; it demands that each showing is matched by a hiding.
  EXPECT_EQ(CoreProbe::Count("Late.Shown"), CoreProbe::Count("Late.Hidden")) << "nothing is left enabled";
  app->Frame(2);
  EXPECT_EQ(CoreProbe::Count("Late.Frame"), 0);
}

TEST_F(Lifecycle, FirstFrameHookRunsOnceBeforeTheFirstFrameHook) {
  SceneObject* o = SceneObject::Create("Thing");
  CoreProbe* probe = AddProbe(o, "Thing");
  // Read before stepping, so the first frame the probe can take part in is `added + 1`.
  int64_t added = engine::Time::FrameCount();
  app->Frame(3);
  probe->SetEnabled(false);
  app->Frame();
  probe->SetEnabled(true);
  app->Frame(2);

  EXPECT_EQ(CoreProbe::Frames("Thing", "FirstFrame"), std::vector<int64_t>{added + 1});
  std::vector<int64_t> frames = CoreProbe::Frames("Thing", "Frame");
  // With `added` = 10, three frames give 11, 12 and 13, the disabled frame 14 leaves a gap, and
  // two more give 15 and 16. The first-frame hook stays at 11 alone, so enabling again doesn't
  // repeat it.
  EXPECT_EQ(frames, (std::vector<int64_t>{added + 1, added + 2, added + 3, added + 5, added + 6}));
  EXPECT_LT(CoreProbe::IndexOf("Thing.FirstFrame"), CoreProbe::IndexOf("Thing.Frame"));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameGetsItWhenEnabledAgain) {
  SceneObject* o = SceneObject::Create("Thing");
  CoreProbe* probe = AddProbe(o, "Thing");
  // Creation already ran during the attach, which is why its count stays 1 at the end; the
  // first-frame hook is still owed.
  probe->SetEnabled(false);
  app->Frame(2);
  EXPECT_EQ(CoreProbe::Count("Thing.FirstFrame"), 0);
  probe->SetEnabled(true);
  int64_t enabled = engine::Time::FrameCount();
  app->Frame(2);
  EXPECT_EQ(CoreProbe::Frames("Thing", "FirstFrame"), std::vector<int64_t>{enabled + 1});
  EXPECT_EQ(CoreProbe::Count("Thing.Create"), 1);
}

TEST_F(Lifecycle, ObjectsAddedDuringFrameHooksJoinAfterTheWalk) {
  // Enough new components to make the engine's lists grow while it walks them.
  std::vector<Ref<SceneObject>> made;
  SceneObject* spawner = SceneObject::Create("Spawner");
  AddProbe(spawner, "Spawner", [&made](CoreProbe& p) {
    p.onFrame = [&made](CoreProbe& self) {
      // Spawns once: later frames find `made` filled and return, which keeps the totals at 200.
      if (!made.empty()) return;
      for (int i = 0; i < 200; ++i) {
        // Odd numbers become children of the spawner and even ones get no parent, so both ways of
        // joining are covered, 100 objects each.
        SceneObject* o = SceneObject::Create("Spawned" + std::to_string(i), i % 2 ? self.Owner() : nullptr);
        AddProbe(o, "Spawned");
        made.emplace_back(o);
      }
    };
  });
  // Attached after the spawner, so its frame hook shows whether the walk survives the lists
  // growing ahead of it.
  AddProbe(SceneObject::Create("After"), "After");
  app->Frame();  // the spawner's first frame hook
  int64_t spawnFrame = engine::Time::FrameCount();

  ASSERT_EQ(made.size(), 200u);
  EXPECT_EQ(CoreProbe::Count("Spawned.Create"), 200) << "creation and shown hooks run at once";
  EXPECT_EQ(CoreProbe::Count("Spawned.Shown"), 200);
  EXPECT_EQ(CoreProbe::Count("Spawned.Frame"), 0) << "no frame hook in the walk that added them";
  EXPECT_EQ(CoreProbe::Frames("After", "Frame"), std::vector<int64_t>{spawnFrame}) << "the walk went on";

  app->Frame();
  EXPECT_EQ(CoreProbe::Count("Spawned.FirstFrame"), 200);
  EXPECT_EQ(CoreProbe::Count("Spawned.Frame"), 200);
  for (const CoreProbe::Entry& e : CoreProbe::Journal()) {
    if (e.tag == "Spawned" && (e.hook == "FirstFrame" || e.hook == "Frame")) {
      EXPECT_EQ(e.frame, spawnFrame + 1);
    }
  }
}

TEST_F(Lifecycle, ChangesDuringTheWalkTakeEffectAsDocumented) {
  // One probe, walking first, disables a second, hides a third and destroys a fourth.
  SceneObject* actor = SceneObject::Create("Actor");
  SceneObject* disabled = SceneObject::Create("Disabled");
  SceneObject* moved = SceneObject::Create("Moved");
  SceneObject* destroyed = SceneObject::Create("Destroyed");
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetShown(false);
  // Lets the actor's changes happen in one chosen frame; the hook resets it, so the later frame
  // only observes.
  bool act = false;
  CoreProbe* actorProbe = AddProbe(actor, "Actor");
  CoreProbe* disabledProbe = AddProbe(disabled, "Disabled");
  AddProbe(moved, "Moved");
  AddProbe(destroyed, "Destroyed");
  // Gets the first-frame hooks out of the way before the action is set and the journal cleared.
  app->Frame();
  actorProbe->onFrame = [&](CoreProbe&) {
    if (!act) return;
    act = false;
    disabledProbe->SetEnabled(false);
    moved->SetParent(hidden);
    SceneObject::Destroy(destroyed);
  };
  CoreProbe::Journal().clear();
  Ref<SceneObject> destroyedRef = destroyed;
  act = true;
  app->Frame();

  EXPECT_EQ(CoreProbe::Count("Disabled.Hidden"), 1);
  EXPECT_EQ(CoreProbe::Count("Disabled.Frame"), 0) << "a component disabled in the walk is skipped at once";
  EXPECT_EQ(CoreProbe::Count("Moved.Hidden"), 1) << "moving under a hidden object hides it";
  EXPECT_EQ(CoreProbe::Count("Moved.Frame"), 0);
  // The actor walks first, so the request comes before this object's turn, and it still gets its
  // frame hook.
  EXPECT_EQ(CoreProbe::Count("Destroyed.Frame"), 1) << "destruction waits for the end of the frame";
  EXPECT_EQ(CoreProbe::Count("Destroyed.Teardown"), 1);
  EXPECT_FALSE(destroyedRef);
  EXPECT_EQ(moved->Parent(), hidden);

  app->Frame();
  // One from the frame of the changes and one from this frame: the walk is still running, so the
  // zeros below mean something.
  EXPECT_EQ(CoreProbe::Count("Actor.Frame"), 2);
  EXPECT_EQ(CoreProbe::Count("Disabled.Frame"), 0);
  EXPECT_EQ(CoreProbe::Count("Moved.Frame"), 0);
}

TEST_F(Lifecycle, DestroyedObjectAndComponentReadAsAbsent) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* child = SceneObject::Create("Child", parent);
  CoreProbe* childProbe = AddProbe(child, "Child");
  SceneObject* keeper = SceneObject::Create("Keeper");
  CoreProbe* dropped = AddProbe(keeper, "Dropped");
  CoreProbe* kept = AddProbe(keeper, "Kept");
  Ref<SceneObject> parentRef = parent, childRef = child;
  Ref<CoreProbe> childProbeRef = childProbe, droppedRef = dropped, keptRef = kept;
  // A handle to the base type made from the derived one must go empty together with it.
  Ref<engine::Component> droppedAsComponent = droppedRef;

  SceneObject::Destroy(parent);
  // Destroys one component; its object `keeper` and the other probe on it must stay.
  SceneObject::Destroy(dropped);
  app->Frame();

  EXPECT_FALSE(parentRef);
  // Nobody destroyed the child or its probe directly; both go with the parent.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childProbeRef);
  EXPECT_EQ(childProbeRef.Get(), nullptr);
  EXPECT_FALSE(droppedRef);
  EXPECT_FALSE(droppedAsComponent);
  EXPECT_TRUE(droppedRef == nullptr);
  ASSERT_TRUE(keptRef);
  EXPECT_EQ(keeper->ComponentCount(), 1);
  EXPECT_EQ(keeper->Get<CoreProbe>(), kept);
  EXPECT_EQ(CoreProbe::Count("Dropped.Teardown"), 1);
  EXPECT_EQ(CoreProbe::Count("Kept.Teardown"), 0);
}

TEST_F(Lifecycle, SetShownOnAParentRunsTheSubtreesHiddenAndShownHooks) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* child = SceneObject::Create("Child", root);
  SceneObject* grandChild = SceneObject::Create("GrandChild", child);
  SceneObject* hiddenChild = SceneObject::Create("HiddenChild", root);
  hiddenChild->SetShown(false);
  AddProbe(root, "Root");
  AddProbe(child, "Child");
  AddProbe(grandChild, "GrandChild");
  AddProbe(hiddenChild, "HiddenChild");
  // Attaching to a shown object runs its hooks and disabling runs the hidden one; the journal is
  // cleared below so that these don't count.
  AddProbe(child, "Off")->SetEnabled(false);
  app->Frame();
  CoreProbe::Journal().clear();

  root->SetShown(false);
  EXPECT_FALSE(grandChild->IsShownInTree());
  // The object's own flag is untouched by the hidden root; `IsShownInTree` is what takes the
  // ancestors into account.
  EXPECT_TRUE(grandChild->IsShown());
  for (const char* tag : {"Root", "Child", "GrandChild"})
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Hidden"), 1) << tag;
  app->Frame();
  EXPECT_EQ(CoreProbe::Count("Root.Frame") + CoreProbe::Count("Child.Frame") + CoreProbe::Count("GrandChild.Frame"), 0);

  root->SetShown(true);
  for (const char* tag : {"Root", "Child", "GrandChild"}) {
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Shown"), 1) << tag;
    EXPECT_EQ(CoreProbe::Count(std::string(tag) + ".Create"), 0) << "creation runs once only: " << tag;
  }
  EXPECT_LT(CoreProbe::IndexOf("Root.Shown"), CoreProbe::IndexOf("GrandChild.Shown"));
  // An object hidden on its own, and a disabled component, stay out of it.
  EXPECT_TRUE(CoreProbe::Frames("HiddenChild", "Create").empty());
  EXPECT_EQ(CoreProbe::Count("Off.Shown") + CoreProbe::Count("Off.Hidden"), 0);
  // Its root is shown again, but its own flag is still off.
  EXPECT_FALSE(hiddenChild->IsShownInTree());
}

}  // namespace
