#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A list of listeners. Code listeners carry an optional key (owner, name) so that one can be
/// removed again; listeners bound in a scene file ("persistent") survive RemoveAdded,
/// and only they are copied with a copied object. A move (a list that grows) keeps every listener.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// An event with no listeners.
  UIEvent() = default;
  /// A copy keeps the scene file's listeners only (a copied object's code adds its own).
  UIEvent(const UIEvent& other) : _listeners() {
    for (auto& l : other._listeners)
      if (l.persistent) _listeners.push_back(l);
  }
  UIEvent(UIEvent&&) noexcept = default;
  UIEvent& operator=(UIEvent&&) noexcept = default;
  UIEvent& operator=(const UIEvent& other) {
    if (this != &other) {
      _listeners.clear();
      for (auto& l : other._listeners)
        if (l.persistent) _listeners.push_back(l);
    }
    return *this;
  }

  /// Adds a listener from code; `owner` and `name` let Remove find it again.
  void Add(Listener fn, const void* owner = nullptr, const std::string& name = "") {
    _listeners.push_back({std::move(fn), owner, name, false});
  }
  /// A listener from a scene file (kept by RemoveAdded).
  void AddBound(Listener fn) { _listeners.push_back({std::move(fn), nullptr, "", true}); }
  /// Removes the code listeners added with this owner and name.
  void Remove(const void* owner, const std::string& name) {
    std::erase_if(_listeners, [&](const Entry& e) { return !e.persistent && e.owner == owner && e.name == name; });
  }
  /// Removes every listener added by code.
  void RemoveAdded() {
    std::erase_if(_listeners, [](const Entry& e) { return !e.persistent; });
  }
  /// Removes persistent listeners too.
  void Clear() { _listeners.clear(); }
  /// Listeners of both kinds.
  int Count() const { return static_cast<int>(_listeners.size()); }

  /// Calls every listener in the order added; listeners added or removed meanwhile wait.
  void Fire(Args... args) const {
    auto copy = _listeners;
    for (auto& l : copy) l.fn(args...);
  }

 private:
  struct Entry {
    Listener fn;
    const void* owner;
    std::string name;
    bool persistent;
  };
  std::vector<Entry> _listeners;
};

}  // namespace engine
