# What `cmake --install` puts where; the Debian package (debian/, dpkg-buildpackage) installs the
# same through it (ID is YINGLI_APP_ID, the program's reverse-DNS name for the desktop):
#   bin/yingli
#   share/applications/ID.desktop                      the menu entry
#   share/metainfo/ID.metainfo.xml                     AppStream: what software centres show
#   share/icons/hicolor/NxN/apps/ID.png, scalable/apps/ID.svg   the application icon
#   share/man/man1/yingli.1.gz                         the manual page
#   share/doc/yingli/copyright, changelog.gz           the licence and the Debian changelog
#   share/fontconfig/conf.avail/65-yingli-fonts.conf   the font aliases, available but not enabled
#
# yingli loads its own compiled-in copy of the font aliases, so it needs none of them enabled.
# They are installed where Debian keeps optional fontconfig rules, for a system that wants the
# same faces elsewhere; enabling them there changes those faces for every program:
#   ln -s /usr/share/fontconfig/conf.avail/65-yingli-fonts.conf /etc/fonts/conf.d/
#
# desktop/icons/ holds the application icon as one drawing (yingli.svg) and its renderings at
# each size; src/yingli/icons/draw_icons.py makes them all, and the program's own MAINICON too.
if(NOT TARGET yingli)
  return()
endif()

include(GNUInstallDirs)

# Qt's project setup gives an installed binary a run path of $ORIGIN/../lib; yingli links only
# libraries of the system, and one installed in /usr/bin needs none.
set_target_properties(yingli PROPERTIES INSTALL_RPATH "")

# Debian keeps manual pages and changelogs compressed, without a time stamp (gzip -n).
set(compressed)
foreach(file doc/yingli.1 debian/changelog)
  get_filename_component(name ${file} NAME)
  set(out ${PROJECT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${name}
                     COMMAND gzip -9nf ${name}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${file}
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  list(APPEND compressed ${out})
endforeach()
add_custom_target(yingli_compressed_docs DEPENDS ${compressed})
# Building the program is enough to install it.
add_dependencies(yingli yingli_compressed_docs)

install(TARGETS yingli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${YINGLI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${YINGLI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES desktop/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${YINGLI_APP_ID}.png)
endforeach()
install(FILES desktop/icons/yingli.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${YINGLI_APP_ID}.svg)
install(FILES ${PROJECT_BINARY_DIR}/yingli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES fonts/yingli-fonts.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail
        RENAME 65-yingli-fonts.conf)
