# cmake -DSOURCE_DIR=... -DVERSION=... -P CheckReleaseNotes.cmake
# The newest release named in the AppStream metainfo and in the Debian
# changelog is the version being built: a version raised without its release
# notes fails here.
file(READ "${SOURCE_DIR}/desktop/app.metainfo.xml.in" metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
file(STRINGS "${SOURCE_DIR}/packaging/debian/changelog" first LIMIT_COUNT 1)
string(REGEX MATCH "^dolvere \\(([^)]*)\\)" found "${first}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the Debian changelog's newest entry is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
file(STRINGS "${SOURCE_DIR}/man/dolvere.6" th REGEX "^\\.TH ")
if(NOT th MATCHES "\"DOLVERE ! ${VERSION}\"")
  message(FATAL_ERROR "the manual page names another version: ${th}")
endif()
message(STATUS "release notes name ${VERSION}")
