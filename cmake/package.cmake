# `cpack -G DEB` in the build folder makes mirrorgate_VERSION_ARCH.deb of what
# cmake/install.cmake installs, under /usr.
set(CPACK_PACKAGE_NAME mirrorgate)
set(CPACK_PACKAGE_VENDOR "The Mirrorgate developers")
set(CPACK_PACKAGE_CONTACT "The Mirrorgate developers <dev@mirrorgate.org>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries themselves; the font is opened by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based roguelike in a ruined sci-fi valley")
file(READ ${PROJECT_SOURCE_DIR}/dist/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
# Everything a plain install lays out, and the Debian extras.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Mirrorgate;ALL;/;${CMAKE_BINARY_DIR};Mirrorgate;debian;/")
set(CPACK_GENERATOR DEB)
# cpack packs what is built and builds nothing itself (as `cmake --install` does), so that
# packing never rebuilds a tree that tests are running from.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
