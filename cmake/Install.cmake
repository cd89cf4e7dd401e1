# cmake --install: the game in bin/ (or DOLVERE_INSTALL_BINDIR), its
# read-only resources in share/dolvere/ (the same ../share/dolvere relation to
# the executable as in the build tree), what the desktop needs to list and
# show it, and the licences.
#
# The paths are fixed (not GNUInstallDirs) because the game finds its
# resources relative to its own executable.

set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/desktop/app.desktop.in ${desktop_dir}/${DOLVERE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/app.metainfo.xml.in ${desktop_dir}/${DOLVERE_APP_ID}.metainfo.xml @ONLY)

# Beside share/ in any case, so ../share/dolvere still leads to the resources.
set(DOLVERE_INSTALL_BINDIR bin CACHE STRING "Where the game is installed, relative to the prefix (Debian: games)")
if(TARGET dolvere)
  install(TARGETS dolvere RUNTIME DESTINATION ${DOLVERE_INSTALL_BINDIR})
endif()

# Resources are collected when installing, not when configuring: data files
# and generated assets (eye sheets, music) may appear after the last
# configure. Symbolic links in the build tree's share/dolvere are followed so
# the installed copy holds real files.
install(CODE "set(DOLVERE_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(DOLVERE_STAGE_DIR \"${DOLVERE_STAGE_DIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallResources.cmake)

# Drawn at build time by tools/make_icons.
if(TARGET dolvere_icons)
  install(DIRECTORY ${DOLVERE_STAGE_DIR}/icons/hicolor DESTINATION share/icons)
  install(FILES ${DOLVERE_STAGE_DIR}/icons/window_icon.bmp DESTINATION share/dolvere/icons)
endif()
install(FILES ${desktop_dir}/${DOLVERE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${DOLVERE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

if(DOLVERE_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME install.desktop_file_valid
             COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop_dir}/${DOLVERE_APP_ID}.desktop)
    set_tests_properties(install.desktop_file_valid PROPERTIES LABELS install FAIL_REGULAR_EXPRESSION "error:")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME install.metainfo_valid
             COMMAND ${APPSTREAMCLI} validate --no-net ${desktop_dir}/${DOLVERE_APP_ID}.metainfo.xml)
    set_tests_properties(install.metainfo_valid PROPERTIES LABELS install)
  endif()
  add_test(NAME install.release_notes
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckReleaseNotes.cmake)
  set_tests_properties(install.release_notes PROPERTIES LABELS install)
  if(TARGET dolvere)
    # Installs into a scratch prefix and checks the layout the game and the
    # desktop rely on.
    add_test(NAME install.layout
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DAPP_ID=${DOLVERE_APP_ID} -DBINDIR=${DOLVERE_INSTALL_BINDIR}
                     -DPREFIX=${CMAKE_BINARY_DIR}/install-test -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(install.layout PROPERTIES LABELS install RUN_SERIAL TRUE)
  endif()
endif()
