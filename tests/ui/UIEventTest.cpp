#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UIEvent, ListenersGoByKeyAndRemoveAllKeepsPersistentOnes) {
  engine::UIEvent<int> event;
  std::vector<std::string> calls;
  int ownerA = 0, ownerB = 0;
  event.AddPersistentListener([&](int v) { calls.push_back("scene" + std::to_string(v)); });
  event.AddListener([&](int v) { calls.push_back("a-open" + std::to_string(v)); }, &ownerA, "open");
  event.AddListener([&](int v) { calls.push_back("a-close" + std::to_string(v)); }, &ownerA, "close");
  event.AddListener([&](int v) { calls.push_back("b-open" + std::to_string(v)); }, &ownerB, "open");

  event.RemoveListener(&ownerA, "open");
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene1", "a-close1", "b-open1"}));

  // A copy (a copied object) takes the scene's listeners only.
  engine::UIEvent<int> copy = event;
  EXPECT_EQ(copy.ListenerCount(), 1);

  // A move (a list of events growing) keeps them all.
  std::vector<engine::UIEvent<int>> events(1);
  events[0].AddListener([&](int) { calls.push_back("moved"); });
  events.resize(64);
  events[0].Invoke(0);
  EXPECT_EQ(calls.back(), "moved");
  calls.clear();

  event.RemoveAllListeners();
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene2"}));
  event.Clear();
  EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(UIEvent, AListenerAddedDuringInvokeWaitsForTheNextOne) {
  engine::UIEvent<> event;
  int later = 0;
  event.AddListener([&] { event.AddListener([&] { ++later; }); });
  event.Invoke();
  EXPECT_EQ(later, 0);
  event.Invoke();
  EXPECT_EQ(later, 1);
}

}  // namespace
