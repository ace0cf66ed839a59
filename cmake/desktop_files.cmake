# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop needs to list the program, open .orl files with it and show it in a software
# centre; the manual pages and the shell completion of orlith-tool.
include(GNUInstallDirs)
set(ORLITH_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

install(FILES ${ORLITH_DESKTOP_DIR}/com.tollenmark.Orlith.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORLITH_DESKTOP_DIR}/orlith-document.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
configure_file(${ORLITH_DESKTOP_DIR}/com.tollenmark.Orlith.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/com.tollenmark.Orlith.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.tollenmark.Orlith.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/orlith.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/orlith-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orlith.png)
endforeach()

# Manual pages, compressed as Debian's policy asks (-n: no time stamp, so builds are reproducible).
foreach(page orlith.1 orlith-tool.1)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
                     COMMAND gzip -9 -n -f -k ${PROJECT_BINARY_DIR}/man/${page}
                     DEPENDS ${PROJECT_BINARY_DIR}/man/${page})
  list(APPEND ORLITH_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(orlith_man_pages ALL DEPENDS ${ORLITH_MAN_PAGES})
install(FILES ${ORLITH_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(ORLITH_COMPLETION_DIR ${PROJECT_SOURCE_DIR}/resources/completion)
install(FILES ${ORLITH_COMPLETION_DIR}/orlith-tool.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME orlith-tool)
install(FILES ${ORLITH_COMPLETION_DIR}/_orlith-tool DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${ORLITH_COMPLETION_DIR}/orlith-tool.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# Named after the package, as distributions name the folder, rather than after the project.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orlith RENAME copyright)
install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orlith)
