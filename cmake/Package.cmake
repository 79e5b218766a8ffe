# Install layout and the Debian package. `cmake --install` and `cpack` from the build folder use it;
# scripts/package does both. Debian puts games in <prefix>/games; AssetStore::FindRoot looks for the
# assets in the binary's folder's sibling share/riddlebox/Assets, which holds for games/ as for bin/.
include(GNUInstallDirs)

# The project's canonical address. example.org stands in until the game has a real one: it is
# reserved, so no screenshot or homepage link can ever lead to someone else's site.
set(RIDDLEBOX_HOMEPAGE "https://riddlebox.example.org/")
set(RIDDLEBOX_MAINTAINER "Riddlebox developers <riddlebox@example.org>"
    CACHE STRING "The package's Maintainer, \"Name <address>\"; cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=... overrides it")
set(RIDDLEBOX_APPSTREAM_ID org.example.riddlebox)

install(TARGETS riddlebox RUNTIME DESTINATION games)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/Assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/riddlebox/Assets")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/riddlebox.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/riddlebox")

# The manual page (from the built game's --help), the changelog and the AppStream metainfo are made by
# packaging/generate.py. The page needs the game to run, which a cross build cannot do.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(RIDDLEBOX_PACKAGING "${CMAKE_BINARY_DIR}/packaging")
set(RIDDLEBOX_GENERATE "${CMAKE_SOURCE_DIR}/packaging/generate.py")
set(RIDDLEBOX_CHANGELOG "${CMAKE_SOURCE_DIR}/packaging/changelog")
set(RIDDLEBOX_METAINFO "${RIDDLEBOX_PACKAGING}/${RIDDLEBOX_APPSTREAM_ID}.metainfo.xml")
add_custom_command(OUTPUT "${RIDDLEBOX_PACKAGING}/changelog.gz"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${RIDDLEBOX_PACKAGING}"
  COMMAND "${Python3_EXECUTABLE}" "${RIDDLEBOX_GENERATE}" --gzip "${RIDDLEBOX_CHANGELOG}" "${RIDDLEBOX_PACKAGING}/changelog.gz"
  DEPENDS "${RIDDLEBOX_GENERATE}" "${RIDDLEBOX_CHANGELOG}"
  COMMENT "Compressing the changelog" VERBATIM)
add_custom_command(OUTPUT "${RIDDLEBOX_METAINFO}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${RIDDLEBOX_PACKAGING}"
  COMMAND "${Python3_EXECUTABLE}" "${RIDDLEBOX_GENERATE}" --changelog "${RIDDLEBOX_CHANGELOG}"
          --homepage "${RIDDLEBOX_HOMEPAGE}" "${CMAKE_SOURCE_DIR}/packaging/riddlebox.metainfo.xml.in" "${RIDDLEBOX_METAINFO}"
  DEPENDS "${RIDDLEBOX_GENERATE}" "${RIDDLEBOX_CHANGELOG}" "${CMAKE_SOURCE_DIR}/packaging/riddlebox.metainfo.xml.in"
  COMMENT "Making the AppStream metainfo" VERBATIM)
set(RIDDLEBOX_DOCS "${RIDDLEBOX_PACKAGING}/changelog.gz" "${RIDDLEBOX_METAINFO}")
install(FILES "${RIDDLEBOX_PACKAGING}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/riddlebox")
install(FILES "${RIDDLEBOX_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
if(NOT CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT "${RIDDLEBOX_PACKAGING}/riddlebox.6.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${RIDDLEBOX_PACKAGING}"
    COMMAND "${Python3_EXECUTABLE}" "${RIDDLEBOX_GENERATE}" --help-of "$<TARGET_FILE:riddlebox>"
            --version "${CMAKE_PROJECT_VERSION}" --changelog "${RIDDLEBOX_CHANGELOG}" --gzip
            "${CMAKE_SOURCE_DIR}/packaging/riddlebox.6.in" "${RIDDLEBOX_PACKAGING}/riddlebox.6.gz"
    DEPENDS riddlebox "${RIDDLEBOX_GENERATE}" "${RIDDLEBOX_CHANGELOG}" "${CMAKE_SOURCE_DIR}/packaging/riddlebox.6.in"
    COMMENT "Making the manual page from riddlebox --help" VERBATIM)
  list(APPEND RIDDLEBOX_DOCS "${RIDDLEBOX_PACKAGING}/riddlebox.6.gz")
  install(FILES "${RIDDLEBOX_PACKAGING}/riddlebox.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endif()
add_custom_target(riddlebox_docs ALL DEPENDS ${RIDDLEBOX_DOCS})

# The title logo is the icon. The SVG always ships (every current desktop draws it); a PNG is made
# beside it when rsvg-convert is there, for menus that only take bitmaps.
set(RIDDLEBOX_ICON_SVG "${CMAKE_SOURCE_DIR}/Assets/Art/title/logo.svg")
install(FILES "${RIDDLEBOX_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME riddlebox.svg)
find_program(RIDDLEBOX_RSVG_CONVERT rsvg-convert)
if(RIDDLEBOX_RSVG_CONVERT)
  set(RIDDLEBOX_ICON_PNG "${CMAKE_BINARY_DIR}/packaging/riddlebox.png")
  add_custom_command(OUTPUT "${RIDDLEBOX_ICON_PNG}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND "${RIDDLEBOX_RSVG_CONVERT}" --width 256 --height 256 --keep-aspect-ratio
            --output "${RIDDLEBOX_ICON_PNG}" "${RIDDLEBOX_ICON_SVG}"
    DEPENDS "${RIDDLEBOX_ICON_SVG}"
    COMMENT "Rendering the 256 px icon")
  add_custom_target(riddlebox_icon ALL DEPENDS "${RIDDLEBOX_ICON_PNG}")
  install(FILES "${RIDDLEBOX_ICON_PNG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
else()
  message(STATUS "rsvg-convert not found: the package carries the SVG icon only")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME riddlebox)
set(CPACK_PACKAGE_VERSION "${CMAKE_PROJECT_VERSION}")  # the one version: the binary prints it too
set(CPACK_PACKAGE_VENDOR "Riddlebox")
set(CPACK_PACKAGE_CONTACT "${RIDDLEBOX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RIDDLEBOX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RIDDLEBOX_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: ten small riddles to crack")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ten hand-drawn puzzle levels in a portrait window, in Chinese and English.\nProgress and settings are kept per user.")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the default preset carries debug info; players don't need it
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps (dpkg-dev) reads the binary's libraries and gives each the version it was built
# against, the C/C++ runtime included. Without it the SDL and Box2D libraries are named by hand.
find_program(RIDDLEBOX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(RIDDLEBOX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libbox2d2, libstdc++6, libc6")
endif()
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/out/" "__pycache__")
include(CPack)
