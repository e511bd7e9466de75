# `make package`: the desktop game as a Debian package, made by cpack from what `cmake --install` puts under
# the prefix (see src/app/CMakeLists.txt). Its dependencies are the runtime libraries the game links,
# worked out by dpkg-shlibdeps, and the Noto fonts it draws its texts with.
set(LB_PACKAGE_MAINTAINER "The Lightbulb developers <packages@lightbulb.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

# Everything the install puts in place, for building only that before packaging.
add_custom_target(package_files DEPENDS lightbulb level_bundle desktop_icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lightbulb)
set(CPACK_PACKAGE_VENDOR "The Lightbulb developers")
set(CPACK_PACKAGE_CONTACT ${LB_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brain-teaser puzzles, one trick per level")
# The long description, in lines short enough for the package tools.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Every level is a small scene built around one trick: drag the right picture,\n"
    "type the right number, find a hidden key, draw a line that shields a\n"
    "character, rub paint off. Three modes (a main campaign, a rescue mode and a\n"
    "colour-erase mode), four languages, and progress kept in the player's own\n"
    "folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-color-emoji")
include(CPack)
