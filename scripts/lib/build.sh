# shellcheck shell=bash
# Sourced by the scripts that build (from the repository root): how many jobs, and configuring
# a preset's build folder.

# build_jobs: the job count for the build and for CTest. CMAKE_BUILD_PARALLEL_LEVEL when it is
# set (CMake's own variable for it), otherwise the cores this process may run on (nproc follows
# taskset, so a CI box pinned to 2 cores gets 2).
build_jobs() {
  local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
  if [ -z "$jobs" ]; then
    nproc
  elif [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "$jobs"
  else
    echo "CMAKE_BUILD_PARALLEL_LEVEL must be a whole number above 0, not '$jobs'" >&2
    return 1
  fi
}

# configure_preset PRESET [CMAKE ARGS...]: configures build/PRESET. The presets name Ninja, but CMake refuses to
# switch the generator of a folder configured before (say by a plain `cmake --preset` of an
# older checkout, with Makefiles), so such a folder keeps its own.
configure_preset() {
  local preset=$1 cache="build/$1/CMakeCache.txt" generator=""
  shift
  if [ -f "$cache" ]; then
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  fi
  if [ -n "$generator" ]; then
    cmake --preset "$preset" -G "$generator" "$@" >/dev/null
  else
    cmake --preset "$preset" "$@" >/dev/null
  fi
}
