# cmake -DSOURCE_DIR=<src> -DLAYERS=<table> -P CheckLayerIncludes.cmake
#
# Fails when a source file of a layer includes a header of a layer it does
# not build on: an include that runs up the layers, or across to a sibling
# (the model never sees the toolkit). LAYERS is what dolvere_layer recorded,
# "dir=reachable,dirs|dir=...", so the rule lives in one place: the layers'
# own dependencies in src/CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -DLAYERS=... -P CheckLayerIncludes.cmake")
endif()

string(REPLACE "|" ";" entries "${LAYERS}")
set(dirs "")
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} dir)
  math(EXPR after "${eq} + 1")
  string(SUBSTRING "${entry}" ${after} -1 reach)
  string(REPLACE "," ";" reach "${reach}")
  list(APPEND dirs "${dir}")
  set("reach_${dir}" "${reach}")
endforeach()

set(problems 0)
foreach(dir IN LISTS dirs)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      # The layer of the header: the longest layer folder it lies in.
      set(owner "")
      foreach(candidate IN LISTS dirs)
        string(LENGTH "${candidate}" length)
        string(LENGTH "${owner}" owner_length)
        string(FIND "${header}" "${candidate}/" at)
        if(at EQUAL 0 AND length GREATER owner_length)
          set(owner "${candidate}")
        endif()
      endforeach()
      if(owner STREQUAL "")
        continue()
      endif()
      if(NOT owner IN_LIST "reach_${dir}")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        message(SEND_ERROR "${shown} includes ${header}: ${dir} does not build on ${owner}")
        math(EXPR problems "${problems} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH dirs layer_count)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) outside their layer")
endif()
message(STATUS "includes of ${layer_count} layers stay within what each builds on")
