#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace test {

/// A component that writes every hook it gets into one shared journal, and can be told to act
/// from inside a hook (add, move or destroy objects while the engine walks its lists).
class CoreProbe : public engine::Component {
 public:
  struct Entry {
    std::string tag;
    std::string hook;
    int64_t frame;
  };

  std::string tag;
  int value = 0;
  std::string label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<CoreProbe> buddy;
  int pings = 0;

  std::function<void(CoreProbe&)> onCreate, onShown, onHidden, onFirstFrame, onFrame, onTeardown;
  /// Runs in the creation hook of every probe (probes read from a scene file have no actions).
  static std::function<void(CoreProbe&)>& OnAnyCreate() {
    static std::function<void(CoreProbe&)> action;
    return action;
  }

  static void Describe(engine::TypeInfo& type) {
    type.Field("tag", &CoreProbe::tag)
        .Field("value", &CoreProbe::value)
        .Field("label", &CoreProbe::label)
        .Field("target", &CoreProbe::target)
        .Field("buddy", &CoreProbe::buddy)
        .Method("Ping", &CoreProbe::Ping);
  }
  /// Scene files and copies need the type by name; registered once per test binary.
  static void Register() {
    if (!engine::TypeRegistry::Get().Find("CoreProbe"))
      engine::TypeRegistry::Get().Register<CoreProbe>("CoreProbe", &CoreProbe::Describe);
  }

  static std::vector<Entry>& Journal() {
    static std::vector<Entry> journal;
    return journal;
  }
  /// "tag.Hook" for every entry, in order.
  static std::vector<std::string> Sequence() {
    std::vector<std::string> out;
    for (const Entry& e : Journal()) out.push_back(e.tag + "." + e.hook);
    return out;
  }
  /// Position of the first "tag.Hook" in the journal, or -1.
  static int IndexOf(const std::string& tagDotHook) {
    std::vector<std::string> seq = Sequence();
    auto it = std::find(seq.begin(), seq.end(), tagDotHook);
    return it == seq.end() ? -1 : static_cast<int>(it - seq.begin());
  }
  static int Count(const std::string& tagDotHook) {
    std::vector<std::string> seq = Sequence();
    return static_cast<int>(std::count(seq.begin(), seq.end(), tagDotHook));
  }
  /// Frames at which `tag` got `hook`.
  static std::vector<int64_t> Frames(const std::string& tag, const std::string& hook) {
    std::vector<int64_t> out;
    for (const Entry& e : Journal())
      if (e.tag == tag && e.hook == hook) out.push_back(e.frame);
    return out;
  }

  void Ping() {
    ++pings;
    Note("Ping");
  }

 protected:
  void OnCreate() override {
    Run("Create", onCreate);
    if (OnAnyCreate()) OnAnyCreate()(*this);
  }
  void OnShown() override { Run("Shown", onShown); }
  void OnHidden() override { Run("Hidden", onHidden); }
  void OnFirstFrame() override { Run("FirstFrame", onFirstFrame); }
  void OnFrame() override { Run("Frame", onFrame); }
  void OnTeardown() override { Run("Teardown", onTeardown); }

 private:
  void Note(const char* hook) { Journal().push_back({tag, hook, engine::Time::FrameCount()}); }
  void Run(const char* hook, const std::function<void(CoreProbe&)>& action) {
    Note(hook);
    if (action) action(*this);
  }
};

/// Adds a probe with a tag to an object; `setup` runs before the probe is attached, so that its
/// actions are in place for the hooks that attaching runs.
inline CoreProbe* AddProbe(engine::SceneObject* object, const std::string& tag,
                           const std::function<void(CoreProbe&)>& setup = {}) {
  auto probe = std::make_unique<CoreProbe>();
  probe->tag = tag;
  if (setup) setup(*probe);
  return static_cast<CoreProbe*>(object->Attach(std::move(probe)));
}

}  // namespace test
