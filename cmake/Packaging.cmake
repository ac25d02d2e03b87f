# What `cmake --install` puts where, and the Debian package that CPack makes of it:
#   bin/yingli
#   share/applications/yingli.desktop                 the menu entry
#   share/icons/hicolor/32x32/apps/yingli.png          the application icon
#   share/fontconfig/conf.avail/65-yingli-fonts.conf   the font aliases, available but not enabled
#
# yingli loads its own compiled-in copy of the font aliases, so it needs none of them enabled.
# They are installed where Debian keeps optional fontconfig rules, for a system that wants the
# same faces elsewhere; enabling them there changes those faces for every program:
#   ln -s /usr/share/fontconfig/conf.avail/65-yingli-fonts.conf /etc/fonts/conf.d/
#
# desktop/yingli.png is src/yingli/icons/mainicon.xpm as a PNG, made once with
#   convert src/yingli/icons/mainicon.xpm -strip png32:desktop/yingli.png
# tests/package/deb_install_test.sh checks that the two still hold the same pixels.
if(NOT TARGET yingli)
  return()
endif()

include(GNUInstallDirs)

# Qt's project setup gives an installed binary a run path of $ORIGIN/../lib; yingli links only
# libraries of the system, and one installed in /usr/bin needs none.
set_target_properties(yingli PROPERTIES INSTALL_RPATH "")
install(TARGETS yingli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/yingli.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/yingli.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/fonts/yingli-fonts.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail
        RENAME 65-yingli-fonts.conf)

set(YINGLI_PACKAGE_MAINTAINER "yingli maintainers <maintainers@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yingli)
set(CPACK_PACKAGE_CONTACT "${YINGLI_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength check of a hollow shaft (轴的应力校核)")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop tool for mechanical engineers, in Simplified Chinese. One page
checks a hollow circular shaft in torsion (maximum and allowable shear stress,
with a verdict), the other under an axial load (present stress, allowable
force). All arithmetic is in 80-bit extended precision.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the libraries the binary links (Qt 6, fontconfig, the C and C++ run-time).
# Qt loads its platform plugin at run time, and the font aliases name the faces of three font
# packages, so those come explicitly.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wqy-microhei, fonts-arphic-uming, fonts-arphic-ukai")

# Qt's own texts (a field's edit menu, the box's button) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
