# The Debian package, made from the build by `cpack -G DEB` (in the build
# folder): the install rules of cmake/install.cmake under /usr.
set(NEMBRASKY_MAINTAINER "Nembrasky developers <dev@nembrasky.org>" CACHE STRING
  "Maintainer named in the Debian package")

# Debian's documentation: the copyright file and a changelog.
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/data/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${CMAKE_BINARY_DIR}/data/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/changelog.gz
  COMMAND gzip -n -9 -c ${CMAKE_BINARY_DIR}/data/changelog > ${CMAKE_BINARY_DIR}/data/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/data/changelog)
add_custom_target(nembrasky_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/data/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/copyright DESTINATION ${NEMBRASKY_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/data/changelog.gz DESTINATION ${NEMBRASKY_INSTALL_DOCDIR}
  RENAME changelog.gz)

set(CPACK_PACKAGE_NAME nembrasky)
set(CPACK_PACKAGE_VENDOR "Nembrasky")
set(CPACK_PACKAGE_CONTACT "${NEMBRASKY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "astrology workbench for birth charts and their calculations")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop workbench for practising astrologers: a local library of birth
charts with quick search, tags and filters; several charts open at once,
each studied through its chart wheel, analysis tables and calculations
(transits, returns, directions, rectification), and spreadsheet exports
with the astrological glyphs.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${NEMBRASKY_WEBSITE}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NEMBRASKY_MAINTAINER}")
# The shared libraries the program and its library link (libswe, gtkmm,
# sqlite, libsoup, libzip, libxlsxwriter, libsecret, fontconfig, ...) come
# from dpkg-shlibdeps; what it loads or reads at run time is named here: the
# ephemeris data its assets link to, the zone data, HTTPS for libsoup, SVG
# pictures for GTK, the fallback font and the keyring service.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "swe-basic-data, swe-standard-data, tzdata, glib-networking, librsvg2-common, fontconfig, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
