# Run by cmake --install (see Install.cmake) with DOLVERE_SOURCE_DIR and
# DOLVERE_STAGE_DIR set: copies data/ and assets/ into share/dolvere/.
set(dest "${CMAKE_INSTALL_PREFIX}/share/dolvere")

if(IS_DIRECTORY "${DOLVERE_SOURCE_DIR}/data")
  file(INSTALL "${DOLVERE_SOURCE_DIR}/data" DESTINATION "${dest}" FILES_MATCHING PATTERN "*.json")
endif()

# Fonts with their licences, generated eye sheets and music, optional
# illustrations: everything under assets/, wherever it was made.
set(asset_roots "${DOLVERE_SOURCE_DIR}/assets" "${DOLVERE_STAGE_DIR}/assets")
foreach(root ${asset_roots})
  if(NOT IS_DIRECTORY "${root}")
    continue()
  endif()
  file(GLOB entries LIST_DIRECTORIES true "${root}/*")
  foreach(entry ${entries})
    get_filename_component(name "${entry}" NAME)
    # Resolve a link (the build tree links fonts/ to the source tree).
    file(REAL_PATH "${entry}" real)
    if(IS_DIRECTORY "${real}")
      file(GLOB_RECURSE files RELATIVE "${real}" "${real}/*")
      foreach(f ${files})
        get_filename_component(sub "${f}" DIRECTORY)
        file(INSTALL "${real}/${f}" DESTINATION "${dest}/assets/${name}/${sub}")
      endforeach()
    else()
      file(INSTALL "${real}" DESTINATION "${dest}/assets")
    endif()
  endforeach()
endforeach()
