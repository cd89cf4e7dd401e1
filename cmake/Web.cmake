# The browser build (emcmake, from scripts/web.sh): the C libraries come as
# static wasm libraries from DOLVERE_WEB_PREFIX, built there from Debian's
# sources, under the same target names the desktop gets from pkg-config.
set(DOLVERE_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT DOLVERE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs DOLVERE_WEB_PREFIX: build it with scripts/web.sh")
endif()
set(DOLVERE_WEB_ASSETS "" CACHE PATH "The generated music/ and eyes/ the page carries")
set(p ${DOLVERE_WEB_PREFIX})

# Only the model catches exceptions (its JSON errors, inside the module): its
# code alone is compiled to catch them (src/CMakeLists.txt). Catching code in
# the browser calls through the page's JavaScript at every call that could
# throw, which would slow every draw call of the frame; nothing throws
# through the other layers.
add_link_options(-fexceptions)

# The game as LLVM bitcode, like the libraries (scripts/web.sh): the link
# compiles them together, so the game's calls into cairo and cairo's into
# pixman can be inlined across the libraries' edges.
add_compile_options(-flto)
add_link_options(-flto)

# web_library(NAME INCLUDES LIBS...): an imported interface target NAME.
function(web_library name includes)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
  list(TRANSFORM ARGN PREPEND ${p}/lib/)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

web_library(PkgConfig::SDL2 "${p}/include/SDL2" libSDL2.a)
web_library(PkgConfig::FREETYPE "${p}/include/freetype2" libfreetype.a libpng16.a libz.a)
web_library(PkgConfig::CAIRO "${p}/include/cairo;${p}/include/pixman-1"
  libcairo.a libpixman-1.a libfreetype.a libpng16.a libz.a)
web_library(PkgConfig::HARFBUZZ "${p}/include/harfbuzz" libharfbuzz.a libfreetype.a)
web_library(PkgConfig::UNIBREAK "${p}/include" libunibreak.a)
web_library(PkgConfig::UTF8PROC "${p}/include" libutf8proc.a)
# Header-only: the copy of Debian's nlohmann-json3-dev that web.sh places.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${p}/json/include")

# dolvere_web_page(TARGET ASSETS_DIR): TARGET becomes dolvere.html with its
# .js, .wasm and .data. The data holds data/, the fonts and, from ASSETS_DIR
# (music/ and eyes/, which web.sh takes from a desktop build), the generated
# assets, where the game looks for them: /share/dolvere beside its "/".
function(dolvere_web_page target assets)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -O2
    -sENVIRONMENT=web
    # (Debian 12's emcc fails in its HTML minifier; the page is small anyway.)
    -sMINIFY_HTML=0
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -lidbfs.js
    # What SDL's browser code calls in emscripten's runtime (its sound
    # resumes at the player's gesture); from a file, as the names hold "$".
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl_runtime_functions.json
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/dolvere_pre.js"
    "SHELL:--js-library ${web}/dolvere_library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/share/dolvere/data"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/fonts@/share/dolvere/assets/fonts"
    "SHELL:--preload-file ${assets}/music@/share/dolvere/assets/music"
    "SHELL:--preload-file ${assets}/eyes@/share/dolvere/assets/eyes")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/dolvere_pre.js ${web}/dolvere_library.js ${web}/sdl_runtime_functions.json)
endfunction()
