#pragma once
#include <memory>

namespace engine {

/// Base of everything a Ref can point at (scene objects and components).
/// A copy is a new object with a life of its own.
class Object {
 public:
  struct LifeToken {
    /// The object while it lives; cleared as it is destroyed.
    Object* target;
  };

  /// A new object with its own life token.
  Object() : _token(std::make_shared<LifeToken>(LifeToken{this})) {}
  /// A copy is a new object: Refs to the original do not reach it.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { _token->target = nullptr; }

  /// What Refs hold to see whether the object still lives.
  const std::shared_ptr<LifeToken>& Token() const { return _token; }
  /// Destruction was asked for; it happens at the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

 protected:
  bool _destroyRequested = false;

 private:
  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
