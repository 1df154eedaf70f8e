# Installing: the game under bin/, its data, pictures and sounds under share/oden/Resources
# (found from the executable's own place at run time), and what a desktop needs to list it.
# `make deb` packs the same tree with CPack.
include(GNUInstallDirs)

if(PROJECT_VERSION)
  set(ODEN_PACKAGE_VERSION ${PROJECT_VERSION})
else()
  set(ODEN_PACKAGE_VERSION 0.1.0)
endif()

install(TARGETS oden RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The hand-written master data and the generated pictures and sounds meet in one root.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/oden)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/oden)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/oden.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/oden.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/com.example.oden.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.example.oden.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oden)
set(CPACK_PACKAGE_VERSION ${ODEN_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Yorrel")
set(CPACK_PACKAGE_CONTACT "Yorrel <oden@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle game about a night oden stall")
set(CPACK_PACKAGE_DESCRIPTION
    "Guests sit at the stall while the pot has food and voice their troubles in\nspeech balloons; money buys ingredients, and ingredients decide who visits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The debugging symbols stay in the build; the package carries the bare program.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.com/oden/")
# The libraries come from the binary itself; the fonts are read by path at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
