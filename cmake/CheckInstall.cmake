# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DAPP_ID=... -DBINDIR=... -DPREFIX=... -P CheckInstall.cmake
# Installs the build into PREFIX and fails when a file the game or the
# desktop needs is missing or is a link back into the build.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(required
  ${BINDIR}/dolvere
  share/doc/dolvere/LICENSE
  share/doc/dolvere/COPYING.md
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/dolvere/icons/window_icon.bmp
  share/dolvere/assets/fonts/anton.ttf
  share/dolvere/assets/fonts/anton_LICENSE.txt
  share/dolvere/assets/fonts/barlow_condensed_bold.ttf
  share/dolvere/assets/fonts/plex_mono_bold.ttf
  share/dolvere/assets/fonts/symbols_fallback.ttf)
foreach(size 48 64 128 256)
  list(APPEND required share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
# Every shipped data file.
file(GLOB data_files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/data/*.json")
foreach(f ${data_files})
  list(APPEND required share/dolvere/${f})
endforeach()
foreach(f ${required})
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
  if(IS_SYMLINK "${PREFIX}/${f}")
    message(FATAL_ERROR "installed as a link, not a file: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE links LIST_DIRECTORIES true "${PREFIX}/share/dolvere/*")
foreach(l ${links})
  if(IS_SYMLINK "${l}")
    message(FATAL_ERROR "installed as a link: ${l}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install layout complete")
