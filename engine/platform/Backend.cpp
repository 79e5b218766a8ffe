/*
 * Stores a new view layout and passes its size, density and safe area to Screen.
 */
#include "engine/platform/Backend.h"

#include "engine/render/Screen.h"

namespace engine {

bool Backend::ApplyLayout(const ViewLayout& layout) {
  // Must be compared before `_layout` is overwritten below.
  bool changed = layout.viewW != _layout.viewW || layout.viewH != _layout.viewH || !(layout.safe == _layout.safe);
  _layout = layout;
  Screen::SetSize(layout.viewW, layout.viewH, layout.Density());
  Screen::SetSafeArea(layout.safe);
  return changed;
}

}  // namespace engine
