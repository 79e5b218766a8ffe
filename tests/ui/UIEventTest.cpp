/*
 * Checks which listeners of a UIEvent survive removal, copying and moving, and what happens when
 * one is added while the event fires. Listeners append to a list or count up, so the order and
 * number of calls can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIEvent.h"

namespace {

TEST(UIEvent, ListenersGoByKeyAndRemoveAllKeepsPersistentOnes) {
  engine::UIEvent<int> event;
  std::vector<std::string> calls;
  // Only the addresses matter, as owner keys; the values are not read.
  int ownerA = 0, ownerB = 0;
  event.AddBound([&](int v) { calls.push_back("scene" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("a-open" + std::to_string(v)); }, &ownerA, "open");
  event.Add([&](int v) { calls.push_back("a-close" + std::to_string(v)); }, &ownerA, "close");
  event.Add([&](int v) { calls.push_back("b-open" + std::to_string(v)); }, &ownerB, "open");

  // Owner and name must both match, so "a-close" and "b-open" stay.
  event.Remove(&ownerA, "open");
  event.Fire(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene1", "a-close1", "b-open1"}));

  // A copy (a copied object) takes the scene's listeners only.
  engine::UIEvent<int> copy = event;
  EXPECT_EQ(copy.Count(), 1);

  // A move (a list of events growing) keeps them all.
  std::vector<engine::UIEvent<int>> events(1);
  events[0].Add([&](int) { calls.push_back("moved"); });
  // Growing makes the vector relocate its element. It moves rather than copies only if the move is
  // noexcept, and a copy would drop this added listener.
  events.resize(64);
  events[0].Fire(0);
  EXPECT_EQ(calls.back(), "moved");
  calls.clear();

  event.RemoveAdded();
  calls.clear();
  event.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene2"}));
  // Clear takes the bound listener too, which RemoveAdded left in place.
  event.Clear();
  EXPECT_EQ(event.Count(), 0);
}

TEST(UIEvent, AListenerAddedDuringFireWaitsForTheNextOne) {
  engine::UIEvent<> event;
  int later = 0;
  // The second Fire runs this listener again, which adds another, but calls only the one added by
  // the first: `later` is 1, not 2.
  event.Add([&] { event.Add([&] { ++later; }); });
  event.Fire();
  EXPECT_EQ(later, 0);
  event.Fire();
  EXPECT_EQ(later, 1);
}

}  // namespace
