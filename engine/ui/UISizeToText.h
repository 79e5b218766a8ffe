#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeInfo;
class UIText;

/// Gives its rectangle the height a text inside it needs at that text's width (at its full
/// size), plus the room around the text, within limits: a panel sized to its words. Its
/// rectangle's anchors must be level on y, so that the height is its own.
class UISizeToText : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// The text whose height it takes.
  Ref<UIText> text;
  float padding = 0;  ///< canvas units of the rectangle that are not the text's
  /// The least height, in canvas units.
  float minHeight = 0;
  /// The greatest height, in canvas units.
  float maxHeight = 100000;

  /// Sizes the rectangle now and lays it out again.
  void Fit();

 protected:
  void OnShown() override { Fit(); }
  void OnLateFrame() override { Fit(); }

 private:
  std::string _text;
  float _width = -1, _scale = -1, _size = -1, _height = 0;
};

}  // namespace engine
