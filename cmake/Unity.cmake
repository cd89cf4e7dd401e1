# DOLVERE_UNITY: every target compiles its sources a few at a time, as one
# translation unit each, so the headers they share (the JSON library's above
# all, and GoogleTest's) are read and instantiated once per batch instead of
# once per file. A batch can hide a missing include (one file sees what an
# earlier one included), so scripts/test.sh keeps one g++ build without it.
if(NOT DOLVERE_UNITY)
  return()
endif()

# Files whose file-local helpers share a name with another file of their
# target: each stays a translation unit of its own.
set(alone
  src/ui/canvas_cairo_image.cpp
  tests/ui/canvas_layer_test.cpp
  tests/ui/canvas_shapes_test.cpp
  tests/stage/retained_stage_test.cpp
  tools/contact_sheets/eye_sheet_page.cpp)
foreach(file ${alone})
  get_filename_component(dir ${PROJECT_SOURCE_DIR}/${file} DIRECTORY)
  # A source file's properties belong to the folder whose CMakeLists.txt made its target.
  if(file MATCHES "^src/")
    set(owner ${PROJECT_SOURCE_DIR}/src)
  elseif(EMSCRIPTEN)
    # The browser build has only the game and its own tests folder.
    continue()
  elseif(file MATCHES "^tests/")
    if(NOT DOLVERE_TESTS)
      continue()
    endif()
    set(owner ${PROJECT_SOURCE_DIR}/tests)
  else()
    set(owner ${dir})
  endif()
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${owner}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
