/*
 * Exercises the scene tree through its public calls: parenting, sibling order, lookup by name,
 * copying, persistence across scene switches and method broadcast. Tests build small trees with
 * Create, change them, then compare poses, child names or pointers with what was expected. Where
 * hooks matter, probes attached to the objects leave entries such as "Body.Create" in a journal
 * shared by all probes, and the tests count those entries. That journal is static, so counts are
 * only meaningful relative to when it was last cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreProbe.h"
#include "core/CoreStage.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::Vec3;
using test::AddProbe;
using test::CoreProbe;

// The fixture has the same name as the engine class, so inside a test the bare name SceneObject
// means the fixture. That is why the tests alias engine::SceneObject as Obj or spell it out in
// full.
class SceneObject : public test::CoreStage {};

// Lists the direct children in index order, so one comparison with a vector checks the number of
// children, their names and their order.
std::vector<std::string> ChildNames(const engine::SceneObject* o) {
  std::vector<std::string> names;
  for (int i = 0; i < o->ChildCount(); ++i) names.push_back(o->Child(i)->Name());
  return names;
}

// Compares each axis on its own with an absolute tolerance of 0.001, since poses recomputed
// through a parent pick up rounding. Failures are reported at these lines, so the text passed in
// tells which check failed.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(SceneObject, ReparentingKeepsTheWorldPose) {
  using Obj = engine::SceneObject;
  // Both parents are moved, turned and scaled differently, so a mistake in any one part of the
  // conversion shows. Their x and y scales are equal, because an uneven scale combined with a turn
  // would shear, and no local position, rotation and scale could reproduce that exactly.
  Obj* from = Obj::Create("From");
  from->GetTransform().SetLocalPosition({10, 20, 0});
  from->GetTransform().SetLocalRotation(engine::RotationZ(30));
  from->GetTransform().SetLocalScale({2, 2, 1});
  Obj* to = Obj::Create("To");
  to->GetTransform().SetLocalPosition({-5, 3, 0});
  to->GetTransform().SetLocalRotation(engine::RotationZ(100));
  to->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  Obj* moved = Obj::Create("Moved", from);
  moved->GetTransform().SetLocalPosition({4, -1, 0});
  moved->GetTransform().SetLocalRotation(engine::RotationZ(45));
  moved->GetTransform().SetLocalScale({3, 3, 1});
  Obj* grandChild = Obj::Create("GrandChild", moved);
  grandChild->GetTransform().SetLocalPosition({1, 1, 0});

  // Taken by value before the move, as the expected results for both reparentings below. The angle
  // is 30 + 45 = 75 degrees and the scale 2 * 3 = 6 in x and y. Under To the local values must
  // therefore become -25 degrees and 12 for the same world pose.
  Vec3 position = moved->GetTransform().Position();
  float angle = moved->GetTransform().AngleZ();
  Vec3 scale = moved->GetTransform().WorldScale();
  Vec3 grandChildPosition = grandChild->GetTransform().Position();

  moved->SetParent(to);
  ASSERT_EQ(moved->Parent(), to);
  ExpectNear(moved->GetTransform().Position(), position, "position under the new parent");
  EXPECT_NEAR(moved->GetTransform().AngleZ(), angle, 1e-3f);
  ExpectNear(moved->GetTransform().WorldScale(), scale, "scale under the new parent");
  ExpectNear(grandChild->GetTransform().Position(), grandChildPosition, "a child moves along");

  // A null parent turns the object into a root of the active scene, again with its world pose
  // kept.
  moved->SetParent(nullptr);
  EXPECT_EQ(moved->Parent(), nullptr);
  EXPECT_EQ(moved->GetScene(), Active());
  ExpectNear(moved->GetTransform().Position(), position, "position as a root");
  ExpectNear(moved->GetTransform().LocalPosition(), position, "a root's local pose is its world pose");
}

TEST_F(SceneObject, ReparentingWithoutKeepingThePoseKeepsTheLocalValues) {
  using Obj = engine::SceneObject;
  Obj* to = Obj::Create("To");
  to->GetTransform().SetLocalPosition({100, 0, 0});
  Obj* moved = Obj::Create("Moved");
  moved->GetTransform().SetLocalPosition({1, 2, 0});
  // With false the local position stays (1, 2, 0), so the world position shifts by the new
  // parent's offset: 100 + 1 = 101 in x.
  moved->SetParent(to, false);
  ExpectNear(moved->GetTransform().LocalPosition(), {1, 2, 0}, "local");
  ExpectNear(moved->GetTransform().Position(), {101, 2, 0}, "world");
}

TEST_F(SceneObject, ReparentingUnderItsOwnChildIsRefused) {
  using Obj = engine::SceneObject;
  Obj* root = Obj::Create("Root");
  Obj* child = Obj::Create("Child", root);
  // The capture has to exist before the refused call, because it counts the error logged by it.
  // Accepting the call would make the two objects each other's ancestors, a loop without a root.
  engine::Log::Capture capture;
  root->SetParent(child);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(SceneObject, SiblingOrderFollowsTheIndexCalls) {
  using Obj = engine::SceneObject;
  Obj* parent = Obj::Create("Parent");
  for (const char* name : {"A", "B", "C", "D"}) Obj::Create(name, parent);
  Obj* a = parent->FindChild("A");
  Obj* c = parent->FindChild("C");
  Obj* d = parent->FindChild("D");

  // The index is the object's final place after it has been taken out: A B C D becomes C A B D,
  // and the others keep their relative order.
  c->MoveToIndex(0);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B", "D"}));
  a->MoveToLast();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "D", "A"}));
  d->MoveToFirst();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"D", "C", "B", "A"}));
  // An index past the end is clamped to the last place, and the negative one below to the first,
  // instead of being rejected.
  c->MoveToIndex(99);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"D", "B", "A", "C"}));
  c->MoveToIndex(-5);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "D", "B", "A"}));
  EXPECT_EQ(a->IndexInParent(), 3);
  d->SetParent(parent);  // the same parent again: it goes to the end
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A", "D"}));

  // Roots of a scene keep an order too.
  Obj* first = Obj::Create("RootFirst");
  first->MoveToFirst();
  EXPECT_EQ(Active()->Root(0), first);
  EXPECT_EQ(first->IndexInParent(), 0);
}

TEST_F(SceneObject, IndexInParentOfAFreeObjectIsMinusOne) {
  // Built directly instead of through Create, so it has neither a parent nor a scene to be listed
  // in. It has no siblings to move among, so MoveToIndex must leave it at -1.
  engine::SceneObject free("Free");
  EXPECT_EQ(free.IndexInParent(), -1);
  free.MoveToIndex(2);
  EXPECT_EQ(free.IndexInParent(), -1);
}

TEST_F(SceneObject, FindChildAndFindPathFollowNames) {
  using Obj = engine::SceneObject;
  Obj* canvas = Obj::Create("Canvas");
  Obj* panel = Obj::Create("Panel", canvas);
  Obj* image = Obj::Create("Image1", panel);
  // Created before its namesake, so a search in child order meets the dying one first and has to
  // skip it to return the other.
  Obj* dying = Obj::Create("Twin", canvas);
  Obj* twin = Obj::Create("Twin", canvas);
  Obj::Destroy(dying);

  EXPECT_EQ(canvas->FindChild("Panel"), panel);
  EXPECT_EQ(canvas->FindChild("Image1"), nullptr) << "only direct children";
  EXPECT_EQ(canvas->FindChild("Twin"), twin) << "one being destroyed is passed over";
  EXPECT_EQ(canvas->FindPath("Panel/Image1"), image);
  EXPECT_EQ(canvas->FindPath("Panel/Missing"), nullptr);
  EXPECT_EQ(canvas->FindPath("Missing/Image1"), nullptr);
  EXPECT_EQ(canvas->FindPath("panel/Image1"), nullptr) << "names are case sensitive";
  // Path starts with the root's own name, whereas FindPath is relative to the object it is called
  // on and leaves that name out.
  EXPECT_EQ(image->Path(), "Canvas/Panel/Image1");
}

TEST_F(SceneObject, CopyCopiesTheTreeRemapsInnerReferencesAndRunsItsHooks) {
  using Obj = engine::SceneObject;
  Obj* outside = Obj::Create("Outside");
  Obj* templ = Obj::Create("Template");
  templ->GetTransform().SetLocalPosition({7, 8, 0});
  Obj* arm = Obj::Create("Arm", templ);
  arm->GetTransform().SetLocalRotation(engine::RotationZ(90));
  Obj* hand = Obj::Create("Hand", arm);
  Obj* spare = Obj::Create("Spare", templ);
  spare->SetShown(false);
  CoreProbe* body = AddProbe(templ, "Body");
  // Added before Grip on the same object, so Grip is the second component in the template but the
  // first in the copy. Matching references by plain position would go wrong here.
  CoreProbe* dropped = AddProbe(hand, "Dropped");
  CoreProbe* grip = AddProbe(hand, "Grip");
  AddProbe(spare, "Spare");
  body->value = 42;
  body->label = "body";
  body->target = hand;                    // inside the template: must point into the copy
  body->buddy = grip;                     // a component inside, behind one that is being destroyed
  grip->target = outside;                 // outside: stays as it is
  engine::SceneObject::Destroy(dropped);  // still there until the end of the frame
  Obj* holder = Obj::Create("Holder");
  // Copied along with the probe, so only the copy runs it.
  bool remappedBeforeCreate = false;
  // The flag is captured by reference and must outlive the copy's hook. A target still pointing at
  // the template's Hand is not below the copy's owner, so the flag would stay false.
  body->onCreate = [&remappedBeforeCreate](CoreProbe& self) {
    remappedBeforeCreate = self.target && self.target->IsChildOf(self.Owner());
  };
  // Drops what the template's own probes have journaled so far, so that the counts below come from
  // Copy alone.
  CoreProbe::Journal().clear();

  Obj* copy = Obj::Copy(*templ, holder);

  // Hooks of the copy have run by now (not of its inactive part).
  EXPECT_EQ(CoreProbe::Count("Body.Create"), 1);
  EXPECT_EQ(CoreProbe::Count("Body.Shown"), 1);
  EXPECT_EQ(CoreProbe::Count("Grip.Create"), 1);
  EXPECT_EQ(CoreProbe::Count("Dropped.Create"), 0) << "a component being destroyed is not copied";
  // Spare's owner was hidden before copying, and the copy stays hidden, so its probe's Create must
  // not have run yet.
  EXPECT_EQ(CoreProbe::Count("Spare.Create"), 0);
  EXPECT_TRUE(remappedBeforeCreate) << "references point into the copy before its hooks run";

  ASSERT_EQ(copy->Parent(), holder);
  EXPECT_EQ(copy->Name(), "Template");
  ExpectNear(copy->GetTransform().LocalPosition(), {7, 8, 0}, "the copy keeps the local pose");
  ASSERT_EQ(ChildNames(copy), (std::vector<std::string>{"Arm", "Spare"}));
  Obj* copyHand = copy->FindPath("Arm/Hand");
  ASSERT_NE(copyHand, nullptr);
  EXPECT_NE(copyHand, hand);
  EXPECT_NEAR(copy->FindChild("Arm")->GetTransform().LocalAngleZ(), 90, 1e-3f);
  EXPECT_FALSE(copy->FindChild("Spare")->IsShown());

  CoreProbe* copyBody = copy->Get<CoreProbe>();
  ASSERT_NE(copyBody, nullptr);
  EXPECT_NE(copyBody, body);
  EXPECT_EQ(copyBody->value, 42);
  EXPECT_EQ(copyBody->label, "body");
  EXPECT_EQ(copyBody->target.Get(), copyHand);
  // Only Grip was copied. The assertion stops the test here, before copyGrip is dereferenced, if
  // the count differs.
  ASSERT_EQ(copyHand->ComponentCount(), 1);
  CoreProbe* copyGrip = copyHand->Get<CoreProbe>();
  EXPECT_EQ(copyGrip->tag, "Grip");
  EXPECT_EQ(copyBody->buddy.Get(), copyGrip);
  EXPECT_EQ(copyGrip->target.Get(), outside);
  // The template is untouched.
  EXPECT_EQ(body->target.Get(), hand);
  EXPECT_EQ(body->buddy.Get(), grip);
}

TEST_F(SceneObject, MarkPersistentSurvivesSceneSwitches) {
  using Obj = engine::SceneObject;
  Obj* holder = Obj::Create("Holder");
  holder->GetTransform().SetLocalPosition({3, 4, 0});
  Obj* service = Obj::Create("Service", holder);
  Obj::Create("Part", service);
  AddProbe(service, "Service");
  Obj* left = Obj::Create("Left");
  AddProbe(left, "Left");
  // These references turn false once their object is destroyed. The raw pointers would dangle, so
  // survival is tested through the references first, and service is used only after that.
  Ref<Obj> serviceRef = service, leftRef = left;

  // Service starts as Holder's child, so it must be detached to outlive it. Holder sits at (3, 4,
  // 0) and Service at its origin, hence the world position expected below.
  service->MarkPersistent();
  EXPECT_TRUE(service->IsPersistent());
  EXPECT_TRUE(service->FindChild("Part")->IsPersistent());
  EXPECT_EQ(service->Parent(), nullptr);
  ExpectNear(service->GetTransform().Position(), {3, 4, 0}, "a persistent object keeps its world pose");

  // Going to the other stage and back unloads the first scene, so Left is gone even though the
  // active path ends up the same.
  SwitchTo(StageB);
  SwitchTo(StageA);

  EXPECT_FALSE(leftRef);
  ASSERT_TRUE(serviceRef);
  EXPECT_TRUE(service->IsShownInTree());
  EXPECT_EQ(service->GetScene(), &engine::SceneManager::Get().PersistentScene());
  EXPECT_EQ(CoreProbe::Count("Service.Teardown"), 0);
  EXPECT_EQ(CoreProbe::Count("Service.Hidden"), 0);
  EXPECT_EQ(CoreProbe::Count("Left.Teardown"), 1);
  EXPECT_EQ(Active()->Path(), StageA);
}

TEST_F(SceneObject, BroadcastReachesEveryComponentWithTheMethod) {
  using Obj = engine::SceneObject;
  Obj* o = Obj::Create("Listener");
  CoreProbe* first = AddProbe(o, "First");
  CoreProbe* second = AddProbe(o, "Second");
  // Gives the broadcast a component without the method in the middle of its run, which must be
  // passed over without an error.
  struct Plain : engine::Component {};
  o->Add<Plain>();  // has no methods at all
  CoreProbe* onChild = AddProbe(Obj::Create("Child", o), "OnChild");
  engine::Log::Capture capture;

  o->Broadcast("Ping");
  EXPECT_EQ(first->pings, 1);
  EXPECT_EQ(second->pings, 1);
  EXPECT_EQ(onChild->pings, 0) << "the object's own components only";

  // A name that no component knows must change nothing, and the capture, open since before the
  // first broadcast, must have stayed empty through both calls.
  o->Broadcast("NoSuchMethod");
  EXPECT_EQ(first->pings, 1);
  EXPECT_TRUE(capture.Lines().empty()) << "no error when nobody has the method";
}

}  // namespace
