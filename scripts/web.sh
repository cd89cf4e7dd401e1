#!/usr/bin/env bash
# Builds the game for the browser into build-web/: dolvere.html with its .js,
# .wasm and .data. Every C library is built from Debian's own source
# packages with Debian's emscripten; the sources and the built libraries are
# kept in the user's cache folder, so a second build (or a fresh clone on the
# same machine) only builds the game.
#
#   bash scripts/web.sh            # set-up, libraries (once), the game
#   DOLVERE_WEB_CACHE=DIR ...      # another cache folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${DOLVERE_JOBS:-$(nproc 2>/dev/null || echo 2)}
out=${DOLVERE_WEB_BUILD:-$root/build-web}
cache=${DOLVERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dolvere/web}

[ "${DOLVERE_SKIP_SETUP:-0}" = 1 ] || bash scripts/setup.sh

# emcc's own scripts need Debian's acorn, which a node that is not Debian's
# does not look for; its frozen system-library cache must stay where it is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset EM_CACHE

# The sources: package, version, the suite that serves it, the tarball built
# from and its SHA-256 (the one its .dsc lists). Bookworm's libunibreak 1.1
# tarball is no longer served; trixie's 6.1 is.
pins=(
  "zlib 1:1.2.13.dfsg-1 bookworm zlib_1.2.13.dfsg.orig.tar.bz2 71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1"
  "libpng1.6 1.6.39-2+deb12u5 bookworm libpng1.6_1.6.39.orig.tar.gz a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441"
  "freetype 2.12.1+dfsg-5+deb12u4 bookworm freetype_2.12.1+dfsg.orig.tar.xz 7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1"
  "pixman 0.42.2-1 bookworm pixman_0.42.2.orig.tar.gz ea1480efada2fd948bc75366f7c349e1c96d3297d09a3fe62626e38e234a625e"
  "cairo 1.16.0-7 bookworm cairo_1.16.0.orig.tar.xz 5e7b29b3f113ef870d1e3ecf8adf21f923396401604bda16d44be45e66052331"
  "harfbuzz 6.0.0+dfsg-3 bookworm harfbuzz_6.0.0+dfsg.orig.tar.xz 89266cb363e49b6aa999eda04ca25b0d234a69ad9304679631371f4697652368"
  "utf8proc 2.8.0-1 bookworm utf8proc_2.8.0.orig.tar.gz a0a60a79fe6f6d54e7d411facbfcc867a6e198608f2cd992490e46f04b1bcecc"
  "libunibreak 6.1-3 trixie libunibreak_6.1.orig.tar.gz 890674996168ef5ba143d80d49ab8b61594a4eb70198dcac76caf6e1bd264a41"
  "libsdl2 2.26.5+dfsg-1 bookworm libsdl2_2.26.5+dfsg.orig.tar.gz b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3"
)
# Bump when a recipe below changes: the libraries are built again.
recipes_revision=3
# How every library is compiled, on top of its own recipe (emcc adds these
# to each of its calls while the libraries build, and not to the game's):
# - as LLVM bitcode (-flto), compiled into wasm with the game at its link:
#   calls from file to file and library to library (cairo's compositors
#   into pixman, the scan converter into its span renderers) can be inlined
#   like calls within a file;
# - memcpy and memset of a size known only at run time as wasm's own
#   memory.copy and memory.fill (the browser's memmove and memset) rather
#   than emscripten's loops in wasm;
# - a double to int, and a byte's or short's sign, in one instruction each
#   rather than a guarded sequence.
# Every browser with WebAssembly SIMD, which pixman's and cairo's code here
# already needs, has these too.
library_codegen="-flto -mbulk-memory -mnontrapping-fptoint -msign-ext"

sources=$cache/sources
prefix=$cache/prefix
mkdir -p "$sources" "$prefix/lib" "$prefix/include" "$cache/stamps" "$out"

say() { echo "web: $*"; }
sha256_of() { sha256sum "$1" | cut -d' ' -f1; }

# apt_for SUITE: the options of a private apt configuration with its own
# deb-src list and lists folder, from the same archive as the system's.
apt_for() {
  local suite=$1 dir=$cache/apt-$1
  if [ ! -s "$dir/sources.list" ]; then
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    local uri
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [ -n "$uri" ] || uri=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$uri" ] || uri=http://deb.debian.org/debian
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" >"$dir/sources.list"
  fi
  echo "-o Dir::Etc::SourceList=$dir/sources.list -o Dir::Etc::SourceParts=/dev/null" \
       "-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache -o APT::Sandbox::User=root"
}

# fetch PACKAGE VERSION SUITE TARBALL SHA256: the pinned tarball in the cache.
fetch() {
  local package=$1 version=$2 suite=$3 tarball=$4 sum=$5
  [ -s "$sources/$tarball" ] && [ "$(sha256_of "$sources/$tarball")" = "$sum" ] && return 0
  say "fetching $package $version from Debian ($suite)"
  local opts
  opts=$(apt_for "$suite")
  if [ ! -e "$cache/apt-$suite/updated" ]; then
    # shellcheck disable=SC2086
    apt-get -qq $opts update >"$cache/apt-$suite/update.log" 2>&1 || { cat "$cache/apt-$suite/update.log" >&2; echo "web: apt-get update ($suite) failed" >&2; exit 1; }
    touch "$cache/apt-$suite/updated"
  fi
  # A Debian diff may be gone from the archive while the tarball is served;
  # the checksum below is what decides.
  # shellcheck disable=SC2086
  (cd "$sources" && apt-get -qq $opts source --download-only "$package=$version" >"$cache/apt-$suite/source.log" 2>&1) || true
  [ -s "$sources/$tarball" ] || { cat "$cache/apt-$suite/source.log" >&2; echo "web: $tarball was not fetched" >&2; exit 1; }
  local found
  found=$(sha256_of "$sources/$tarball")
  if [ "$found" != "$sum" ]; then
    rm -f "$sources/$tarball"
    echo "web: $tarball has SHA-256 $found, expected $sum" >&2
    exit 1
  fi
}

# unpack TARBALL: a fresh source tree in $cache/build/NAME; prints its path.
unpack() {
  local tarball=$1 name=$2
  local dir=$cache/build/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  tar -xf "$sources/$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

P=$prefix
build_zlib() {
  emconfigure ./configure --static --prefix="$P"
  emmake make -j"$jobs" install
}
build_libpng1.6() {
  emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --prefix="$P" \
    CPPFLAGS="-I$P/include" LDFLAGS="-L$P/lib"
  emmake make -j"$jobs" install
}
build_freetype() {
  emcmake cmake -S . -B b -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$P/include" -DZLIB_LIBRARY="$P/lib/libz.a"
  ninja -C b -j"$jobs" install
}
build_pixman() {
  # Its SSE2 code, on emscripten's SSE2 over WebAssembly SIMD: most of the
  # frame is pixman's compositing, which the plain C paths do a pixel at a
  # time (web/patches/pixman-sse2-on-wasm-simd.patch lets it build and be
  # chosen there).
  # PIXMAN_NO_TLS: the page runs the game on one thread, so pixman's
  # per-thread cache of its last fast path is a plain static; with bulk
  # memory on, the compiler keeps thread-locals, which the linker accepts
  # only with shared memory.
  # Bitcode objects hide the byte order configure looks for in them.
  emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --enable-static --prefix="$P" \
    ac_cv_c_bigendian=no \
    --disable-openmp --disable-mmx --enable-sse2 --disable-ssse3 --disable-gtk --disable-libpng \
    SSE2_CFLAGS="-msimd128 -msse2" CFLAGS="-O2 -msimd128 -DPIXMAN_NO_TLS"
  emmake make -j"$jobs" -C pixman install
  emmake make install-pkgconfigDATA
}
build_cairo() {
  # web/patches/cairo-spline-point-callbacks.patch: cairo 1.16 hands its
  # two-argument line_to functions to the spline code as three-argument
  # callbacks; a C compiler lets that pass, wasm's typed calls trap on it.
  # web/patches/cairo-scan-converter-out-of-line.patch: emscripten's setjmp
  # turns every call in the function that sets it into a call through
  # JavaScript; the scan converter's rendering, out of that function, calls
  # its span renderer directly.
  emconfigure env PKG_CONFIG_LIBDIR="$P/lib/pkgconfig" ./configure --host=i686-pc-linux-gnu --prefix="$P" \
    ac_cv_c_bigendian=no ax_cv_c_float_words_bigendian=no \
    --disable-shared --enable-static --disable-xlib --disable-xcb --disable-gl --disable-glesv2 --disable-egl \
    --disable-glx --disable-ps --disable-pdf --disable-svg --disable-script --disable-interpreter --disable-trace \
    --disable-gobject --enable-ft=yes --enable-fc=no --enable-png=yes \
    CPPFLAGS="-I$P/include -I$P/include/freetype2" LDFLAGS="-L$P/lib" CFLAGS="-O2 -msimd128"
  emmake make -j"$jobs" -C src libcairo.la
  mkdir -p "$P/include/cairo"
  cp src/.libs/libcairo.a "$P/lib/"
  cp src/cairo.h src/cairo-deprecated.h src/cairo-features.h src/cairo-ft.h cairo-version.h "$P/include/cairo/"
}
build_harfbuzz() {
  emcmake cmake -S . -B b -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DFREETYPE_INCLUDE_DIRS="$P/include/freetype2" -DFREETYPE_LIBRARY="$P/lib/libfreetype.a"
  ninja -C b -j"$jobs" harfbuzz
  mkdir -p "$P/include/harfbuzz"
  cp b/libharfbuzz.a "$P/lib/"
  cp src/hb.h src/hb-*.h "$P/include/harfbuzz/"
  cp b/src/hb-version.h "$P/include/harfbuzz/" 2>/dev/null || true
}
build_utf8proc() {
  emcmake cmake -S . -B b -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  ninja -C b -j"$jobs"
  cp b/libutf8proc.a "$P/lib/"
  cp utf8proc.h "$P/include/"
}
build_libunibreak() {
  # No configure script in the tarball, and no autoreconf on the machine: the
  # library is a handful of C files.
  local o=()
  for c in src/*.c; do
    [ "$(basename "$c")" = tests.c ] && continue
    emcc -O2 -c "$c" -o "${c%.c}.o"
    o+=("${c%.c}.o")
  done
  emar rcs "$P/lib/libunibreak.a" "${o[@]}"
  cp src/linebreak.h src/linebreakdef.h src/unibreakbase.h src/unibreakdef.h \
     src/wordbreak.h src/graphemebreak.h "$P/include/" 2>/dev/null || cp src/*.h "$P/include/"
}
build_libsdl2() {
  emcmake cmake -S . -B b -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  ninja -C b -j"$jobs" install
}

# Each library in its pinned order (cairo needs pixman, FreeType, libpng and
# zlib before it); a stamp names the tarball and recipes it was built from.
# SDL needs none of them, and most of its time is its configure step's
# checks, one after the other: it builds beside the others.
stamp_of() {
  local package=$1 sum=$2
  local want="$sum $recipes_revision" patch
  # Our patches to a library (web/patches/PACKAGE-*.patch) are part of its recipe.
  for patch in "$root"/web/patches/"$package"-*.patch; do
    [ -e "$patch" ] && want+=" $(sha256_of "$patch")"
  done
  echo "$want"
}
# build_library PACKAGE VERSION TARBALL STAMP: unpacks, patches, builds, stamps.
build_library() {
  local package=$1 version=$2 tarball=$3 want=$4
  say "building $package $version (log: $cache/build/$package.log)"
  local dir started=$SECONDS
  dir=$(unpack "$tarball" "$package")
  if ! (cd "$dir" &&
        for patch in "$root"/web/patches/"$package"-*.patch; do
          [ -e "$patch" ] || continue
          patch -p1 <"$patch" || exit 1
        done && "build_$package") >"$cache/build/$package.log" 2>&1; then
    tail -n 30 "$cache/build/$package.log" >&2
    echo "web: building $package failed" >&2
    return 1
  fi
  echo "$want" >"$cache/stamps/$package"
  rm -rf "$dir"
  say "built $package in $((SECONDS - started)) s"
}
export EMCC_CFLAGS="$library_codegen"
todo=()
for pin in "${pins[@]}"; do
  read -r package version suite tarball sum <<<"$pin"
  want=$(stamp_of "$package" "$sum")
  [ -s "$cache/stamps/$package" ] && [ "$(cat "$cache/stamps/$package")" = "$want" ] && continue
  # Every source first, one fetch at a time (they share apt's lists).
  fetch "$package" "$version" "$suite" "$tarball" "$sum"
  todo+=("$package $version $tarball $want")
done
for item in "${todo[@]}"; do
  read -r package version tarball want <<<"$item"
  [ "$package" = libsdl2 ] || continue
  build_library "$package" "$version" "$tarball" "$want" &
done
for item in "${todo[@]}"; do
  read -r package version tarball want <<<"$item"
  [ "$package" != libsdl2 ] || continue
  build_library "$package" "$version" "$tarball" "$want" || { wait; exit 1; }
done
wait
# Each library built is stamped: one without its stamp failed (and said so).
for item in "${todo[@]}"; do
  read -r package version tarball want <<<"$item"
  [ "$(cat "$cache/stamps/$package" 2>/dev/null)" = "$want" ] || exit 1
done

unset EMCC_CFLAGS

# nlohmann-json is header-only: Debian's own copy, beside the libraries.
if [ ! -s "$prefix/json/include/nlohmann/json.hpp" ] ||
   ! cmp -s /usr/include/nlohmann/json.hpp "$prefix/json/include/nlohmann/json.hpp"; then
  [ -s /usr/include/nlohmann/json.hpp ] || { echo "web: nlohmann-json3-dev is missing" >&2; exit 1; }
  mkdir -p "$prefix/json/include"
  rm -rf "$prefix/json/include/nlohmann"
  cp -r /usr/include/nlohmann "$prefix/json/include/"
fi

# The music and the eyes are made by the game's own tools at build time: a
# desktop build makes them (DOLVERE_WEB_ASSETS names one's share/dolvere).
assets=${DOLVERE_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  native=$out/native
  say "composing the music and painting the eyes (desktop tools, in $native)"
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOLVERE_TESTS=OFF -DDOLVERE_BENCH=OFF >/dev/null
  ninja -C "$native" -j"$jobs" music_loop eye_sheets >"$out/native.log" 2>&1 ||
    { tail -n 30 "$out/native.log" >&2; echo "web: the desktop tools failed" >&2; exit 1; }
  assets=$native/share/dolvere
fi
[ -s "$assets/assets/music/tribunal_loop.wav" ] || { echo "web: no music in $assets" >&2; exit 1; }

# The page's own copy of them. The music goes in mono, at its full rate: the
# stereo loop alone would weigh more than the whole page may (8 MB
# compressed), and mono keeps every frequency of it.
staged=$out/assets
mkdir -p "$staged/music" "$staged/eyes"
cp "$assets"/assets/eyes/*.png "$staged/eyes/"
if [ ! -s "$staged/music/tribunal_loop.wav" ] ||
   [ "$assets/assets/music/tribunal_loop.wav" -nt "$staged/music/tribunal_loop.wav" ]; then
  python3 - "$assets/assets/music/tribunal_loop.wav" "$staged/music/tribunal_loop.wav" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1], "rb") as src:
    if src.getsampwidth() != 2:
        sys.exit("web: the music is not 16-bit")
    channels, rate = src.getnchannels(), src.getframerate()
    samples = array.array("h", src.readframes(src.getnframes()))
if sys.byteorder != "little":
    samples.byteswap()
if channels == 2:
    samples = array.array("h", ((l + r) >> 1 for l, r in zip(samples[0::2], samples[1::2])))
if sys.byteorder != "little":
    samples.byteswap()
with wave.open(sys.argv[2], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(samples.tobytes())
PY
fi

say "building the game"
# DOLVERE_WEB_TESTS=1 also builds web_text_tests.js, the line-breaking tests
# in wasm (run them with node); `ninja -C build-web web_frame_bench` then
# builds the evidence screen's frame benchmark for node.
tests=OFF
targets=(dolvere)
if [ "${DOLVERE_WEB_TESTS:-0}" = 1 ]; then
  tests=ON
  targets+=(web_text_tests)
fi
# The game's own objects are cached beside the libraries: a fresh clone (or
# CI's) on the same machine compiles only what changed.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# In batches (DOLVERE_UNITY): each emcc call costs much more than a g++ one,
# and the native g++ build keeps compiling file by file.
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOLVERE_WERROR=${DOLVERE_WERROR:-ON} "${launcher[@]}" \
  -DDOLVERE_UNITY=ON \
  -DDOLVERE_TESTS="$tests" -DDOLVERE_BENCH=OFF -DDOLVERE_WEB_PREFIX="$prefix" -DDOLVERE_WEB_ASSETS="$staged" \
  >"$out/configure.log" 2>&1 || { tail -n 30 "$out/configure.log" >&2; echo "web: configuring the game failed" >&2; exit 1; }
ninja -C "$out" -j"$jobs" "${targets[@]}" >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; echo "web: building the game failed" >&2; exit 1; }
for f in dolvere.html dolvere.js dolvere.wasm dolvere.data; do
  [ -s "$out/$f" ] || { echo "web: $f was not made" >&2; exit 1; }
done
say "done: $out/dolvere.html (serve it with scripts/serve_web.sh)"
