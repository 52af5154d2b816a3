# What `cmake --install` puts next to the game (the assets and the binary are installed by
# app/game, the icon by app/icon) and the Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)

# The desktop entry and the manual page, with the version filled in; man pages are installed
# compressed, as Debian wants them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/restroom-loop.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/restroom-loop.6
  ${CMAKE_BINARY_DIR}/share/restroom-loop.6 @ONLY)
find_program(RESTROOM_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/restroom-loop.6.gz
  COMMAND ${RESTROOM_GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/share/restroom-loop.6
  DEPENDS ${CMAKE_BINARY_DIR}/share/restroom-loop.6
  COMMENT "Compressing the manual page")
add_custom_target(restroom_loop_man DEPENDS ${CMAKE_BINARY_DIR}/share/restroom-loop.6.gz)
add_dependencies(restroom-loop restroom_loop_man)
install(FILES ${CMAKE_BINARY_DIR}/share/restroom-loop.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/restroom-loop RENAME copyright)
set(RESTROOM_PACKAGE_MAINTAINER "Restroom Loop developers <maintainers@restroom-loop.example>" CACHE STRING
  "The Maintainer field of the Debian package")
# The package's changelog, in Debian's format, compressed as Debian wants it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/share/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/changelog.gz
  COMMAND ${RESTROOM_GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/share/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/share/changelog
  COMMENT "Compressing the changelog")
add_custom_target(restroom_loop_changelog DEPENDS ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_dependencies(restroom-loop restroom_loop_changelog)
install(FILES ${CMAKE_BINARY_DIR}/share/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/restroom-loop)

set(CPACK_PACKAGE_NAME restroom-loop)
set(CPACK_PACKAGE_VENDOR "Restroom Loop developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person game in a restroom that repeats itself")
set(CPACK_PACKAGE_DESCRIPTION "Walk lap after lap through one public restroom. Each lap is either\n\
the normal room or the room with exactly one anomaly: walk on when nothing\n\
is wrong, turn back when something is. Sixteen right judgements in a row\n\
reach the ending.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "${RESTROOM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# restroom-loop_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game links (SDL2, OpenGL through libepoxy, OpenAL Soft, FreeType, Bullet,
# pugixml, the C++ runtime) are read off the binary by dpkg-shlibdeps, so the list is always
# the one the binary needs. The fonts are read at run time; the software GL driver lets the game
# draw where no graphics driver is installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)
