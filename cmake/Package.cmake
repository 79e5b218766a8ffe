# Install layout and the Debian package. `cmake --install` and `cpack` from the build folder use it;
# scripts/package does both. The layout is what AssetStore::FindRoot looks for:
# <prefix>/bin/riddlebox next to <prefix>/share/riddlebox/Assets.
include(GNUInstallDirs)

install(TARGETS riddlebox RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/Assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/riddlebox/Assets")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/riddlebox.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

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
set(CPACK_PACKAGE_VENDOR "Riddlebox")
set(CPACK_PACKAGE_CONTACT "Riddlebox developers <riddlebox@localhost>")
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
