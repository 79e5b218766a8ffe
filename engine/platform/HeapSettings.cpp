#include "engine/platform/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapSettings::Apply() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, MapFromBytes);
#endif
}

}  // namespace engine
