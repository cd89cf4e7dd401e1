# cpack -G DEB: a Debian package made from the install rules, installed under
# /usr. Debian puts games in /usr/games: configure the build that is packaged
# with -DDOLVERE_INSTALL_BINDIR=games. The runtime dependencies come from the
# libraries the game links (dpkg-shlibdeps), so no build-only package
# (headers, test libraries) is ever required.

# What Debian asks of every package: the copyright, the changelog and a
# manual page, the last two compressed the way dpkg expects.
set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
set(compressed_docs)
foreach(doc packaging/debian/changelog man/dolvere.6)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${doc_build_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_build_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${doc} ${doc_build_dir}/${name}
    COMMAND gzip -9nf ${doc_build_dir}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${doc}
    VERBATIM)
  list(APPEND compressed_docs ${doc_build_dir}/${name}.gz)
endforeach()
add_custom_target(dolvere_docs ALL DEPENDS ${compressed_docs})

install(FILES LICENSE COPYING.md packaging/debian/copyright ${doc_build_dir}/changelog.gz
        DESTINATION share/doc/dolvere)
install(FILES ${doc_build_dir}/dolvere.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dolvere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The DOLVERE ! developers <dolvere@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "courtroom game in French")
# Lines of the long description (CPack indents them).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player courtroom game with French texts, drawn in neon
colours. You defend one of twelve accused characters in one of four
cases. In each of eight rounds the prosecutor makes a statement about a
real-world topic: refute the invented ones with the right piece of
evidence, and assume or bluff when the statement is true. Every bluff
comes back in the cross-examination, and a jury of twelve gives its
verdict.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The files of the package are root's, whoever builds it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
