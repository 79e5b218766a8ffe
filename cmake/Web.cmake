# The libraries of the browser build: the emscripten builds in RIDDLEBOX_WEB_LIBS (a prefix made by
# tools/web/build-libs.sh), offered under the names the desktop build uses, so engine/ and game/
# link the same targets on both. glm and nlohmann-json are header-only: Debian's headers are copied
# into the build folder (the emscripten sysroot must not see the rest of /usr/include).
if(NOT RIDDLEBOX_WEB_LIBS OR NOT EXISTS "${RIDDLEBOX_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "RIDDLEBOX_WEB_LIBS must name the prefix of tools/web/build-libs.sh (scripts/web sets it)")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${RIDDLEBOX_WEB_LIBS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${RIDDLEBOX_WEB_LIBS}")
# Each package is taken from this prefix, not from where an earlier configure found it: a change
# of options makes a new prefix.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d freetype)
  set(${package}_DIR "${RIDDLEBOX_WEB_LIBS}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
# SDL2_ttf finds freetype through CMake's FindFreetype, which keeps what it found in the cache:
# forgotten, so that it looks in this prefix again rather than link an earlier one.
foreach(found FREETYPE_LIBRARY FREETYPE_LIBRARY_RELEASE FREETYPE_LIBRARY_DEBUG FREETYPE_INCLUDE_DIR_ft2build
              FREETYPE_INCLUDE_DIR_freetype2)
  unset(${found} CACHE)
endforeach()

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
                      SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

set(RIDDLEBOX_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
foreach(dir glm nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps")
  endif()
  file(COPY "/usr/include/${dir}" DESTINATION "${RIDDLEBOX_WEB_HEADERS}")
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${RIDDLEBOX_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${RIDDLEBOX_WEB_HEADERS}")
# No threads in the page; the engine uses none either.
add_library(Threads::Threads INTERFACE IMPORTED)

# C++ exceptions are off by default in emscripten, and a throw would abort the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Link-time optimisation of the engine and the game as one program: what the game never reaches
# goes, and the code left is inlined and folded across files. A fifth of the gzipped wasm.
add_compile_options(-flto)
add_link_options(-flto)
# Routine.h maps the coroutine names onto libc++ 13's coroutine TS, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
