#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A read-only view of one value of a scene file (JSON), so that field readers need no JSON
/// library. A view is valid while the document it came from lives.
class SceneValue {
 public:
  SceneValue() = default;
  explicit SceneValue(const void* json) : _json(json) {}

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  double AsNumber() const;
  std::string AsString() const;

  size_t Size() const;
  SceneValue At(size_t index) const;
  bool Has(const std::string& key) const;
  SceneValue Get(const std::string& key) const;
  std::vector<std::string> Keys() const;
  /// A short text of the value for error lines; bounded in time and stack however deep or
  /// long the value is.
  std::string Describe() const;
  /// Why the value cannot be read into a field: it nests deeper than `maxDepth` (a plain value
  /// is depth 0, `[1]` is 1) or holds a number that is not finite as a float (1e39, or a text
  /// too long for a double read as infinity). Empty when it can.
  std::string Unfit(int maxDepth) const;
  const void* Raw() const { return _json; }

 private:
  const void* _json = nullptr;
};

}  // namespace engine
