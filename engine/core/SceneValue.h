#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A read-only view of one value of a scene file (JSON), so that field readers need no JSON
/// library. A view is valid while the document it came from lives.
class SceneValue {
 public:
  /// A view of nothing: IsNull.
  SceneValue() = default;
  /// A view of a value of the scene reader's document; not owned.
  explicit SceneValue(const void* json) : _json(json) {}

  /// No value, or JSON null.
  bool IsNull() const;
  /// true or false.
  bool IsBool() const;
  /// Any JSON number.
  bool IsNumber() const;
  /// A text.
  bool IsString() const;
  /// A list.
  bool IsArray() const;
  /// A map of keys.
  bool IsObject() const;

  /// The value when IsBool, else false.
  bool AsBool() const;
  /// The value when IsNumber, else 0.
  double AsNumber() const;
  /// The text when IsString, else empty.
  std::string AsString() const;

  /// Entries of a list or map; 0 for anything else.
  size_t Size() const;
  /// Entry `index` of a list; a null view outside it.
  SceneValue At(size_t index) const;
  /// A map with that key.
  bool Has(const std::string& key) const;
  /// The value of a key of a map; a null view when there is none.
  SceneValue Get(const std::string& key) const;
  /// The keys of a map in file order; empty for anything else.
  std::vector<std::string> Keys() const;
  /// A short text of the value for error lines; bounded in time and stack however deep or
  /// long the value is.
  std::string Describe() const;
  /// Why the value cannot be read into a field: it nests deeper than `maxDepth` (a plain value
  /// is depth 0, `[1]` is 1) or holds a number that is not finite as a float (1e39, or a text
  /// too long for a double read as infinity). Empty when it can.
  std::string Unfit(int maxDepth) const;
  /// The JSON value itself, for the scene reader's own code.
  const void* Raw() const { return _json; }

 private:
  const void* _json = nullptr;
};

}  // namespace engine
