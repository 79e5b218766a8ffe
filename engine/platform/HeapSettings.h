#pragma once

namespace engine {

/// How the C library's allocator hands memory back. glibc keeps a freed block of any size in
/// its heap once a block of that size was freed before (its threshold for mapping big blocks
/// slides up to 32 MB): a big picture rasterised for one scene (a zoomed picture, a full-view
/// background) then keeps resident memory up by tens of megabytes long after the scene is
/// gone. A fixed threshold maps every block of a quarter megabyte or more on its own, so that
/// freeing it gives it back. Elsewhere this does nothing.
class HeapSettings {
 public:
  static constexpr int MapFromBytes = 256 * 1024;
  /// Once, before the game allocates its pictures.
  static void Apply();
};

}  // namespace engine
