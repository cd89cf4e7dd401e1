#!/usr/bin/env bash
# Sets up, builds and runs every test, one stage after another:
#   - the Release build a packager makes with g++: the unit tests, the
#     end-to-end tests under Xvfb, the install checks, the benchmarks built,
#     and the Debian package made from it and tested;
#   - one clang configuration: the same code and tests under AddressSanitizer
#     + UBSan, which is also the clang build of the game and its tools and
#     builds the fuzz targets, with a bounded fuzzing run.
# Every build treats warnings as errors. Its last line is the total over all
# of them: `all: N passed, M failed, K skipped`.
#
# The compilers run through ccache when it is there (set-up installs it): a
# commit built once, in this clone or another, builds again from the cache.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${DOLVERE_FUZZ_SECONDS:-60}

bash scripts/setup.sh || exit 1

passed=0
failed=0
skipped=0
status=0

# The cache keys on paths relative to the clone, so a clone in another folder
# hits it too; CCACHE_DIR chooses another cache (an empty one for a cold run).
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# run_ctest BUILD_DIR [ctest args...]: runs CTest and adds its counts to the total.
run_ctest() {
  local dir=$1
  shift
  local log
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    local bad total
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.*failed out of ([0-9]+).*/\1/' <<<"$line")
    # CTest counts a skipped test as passed; the total tells them apart.
    local skips
    skips=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log")
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
  elif [ "$rc" -ne 0 ]; then
    failed=$((failed + 1))
  fi
  [ "$rc" -eq 0 ] || status=1
  rm -f "$log"
}

# build DIR TARGET [cmake args...]: configures and builds; a failed build fails the run.
build() {
  local dir=$1 target=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null || { echo "test: configuring $dir failed" >&2; return 1; }
  ninja -C "$dir" -j "$jobs" $target >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; echo "test: building $dir failed" >&2; return 1; }
}

# stage_failed: a build that did not finish fails the run.
stage_failed() {
  failed=$((failed + 1))
  status=1
}

# A packager's build: Release, with Debian's compiler and linker flags, the
# game installed where Debian puts games; its tests include the end-to-end
# tests and the package. The benchmarks are built here, so they keep
# compiling (the package leaves them out).
stage_release_gcc() {
  echo "== Release build (g++), tested and packaged"
  # (Less -g: debug information would only slow the build, the package is stripped.)
  if (eval "$(dpkg-buildflags --export=sh)"
      export CFLAGS="$CPPFLAGS ${CFLAGS//-g /}" CXXFLAGS="$CPPFLAGS ${CXXFLAGS//-g /}"
      build build-release all -DCMAKE_BUILD_TYPE=Release -DDOLVERE_WERROR=ON \
        -DDOLVERE_PACKAGE_TESTS=ON -DDOLVERE_INSTALL_BINDIR=games); then
    run_ctest build-release
  else
    stage_failed
  fi
}

# The unit tests again, under AddressSanitizer and UndefinedBehaviorSanitizer,
# built by clang: the same configuration is the clang build of the game and
# its tools, and builds the fuzz targets, each run for a bounded time. It
# compiles in batches (DOLVERE_UNITY; the g++ Release build compiles file by
# file), with only the line tables of debug information, which is what the
# sanitizers' reports need. Without clang, g++ builds the sanitizer tests and
# the clang build and the fuzz targets count as skipped.
stage_sanitizers_clang() {
  local cc=clang cxx=clang++ fuzz=ON
  if ! command -v clang++ >/dev/null 2>&1; then
    # Each target that could not run counts as skipped: every *_fuzz.cpp and
    # the readers' fuzz_save.cpp and fuzz_wav.cpp.
    shopt -s nullglob
    local fuzz_targets=(tests/fuzz/*_fuzz.cpp tests/fuzz/fuzz_save.cpp tests/fuzz/fuzz_wav.cpp)
    shopt -u nullglob
    echo "== clang build and fuzzing skipped: clang++ is missing (${#fuzz_targets[@]} fuzz targets)"
    skipped=$((skipped + 1 + ${#fuzz_targets[@]}))
    cc=gcc cxx=g++ fuzz=OFF
  fi
  echo "== sanitizer build (AddressSanitizer + UBSan, $cxx), fuzzing (${fuzz_seconds} s a target)"
  if CC=$cc CXX=$cxx build build-sanitize all -DDOLVERE_SANITIZE=ON -DDOLVERE_BENCH=OFF -DDOLVERE_WERROR=ON -DDOLVERE_UNITY=ON \
       -DDOLVERE_FUZZ=$fuzz -DDOLVERE_FUZZ_SECONDS="$fuzz_seconds" \
       -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
       "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"; then
    if [ "$fuzz" = ON ]; then
      echo "test: the clang build compiles cleanly"
      passed=$((passed + 1))
    fi
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_ctest build-sanitize -LE e2e
  else
    stage_failed
  fi
}

stage_release_gcc
stage_sanitizers_clang

# The browser build (scripts/web.sh, its C libraries cached outside the clone)
# and the game played in headless chromium through the DevTools protocol.
# Each of the browser test's checks counts; without chromium they are skipped.
web_stage() {
  echo "== browser build (emscripten) and its test in chromium"
  if ! DOLVERE_SKIP_SETUP=1 DOLVERE_JOBS=$jobs DOLVERE_WEB_TESTS=1 DOLVERE_WEB_ASSETS="$root/build-release/share/dolvere" \
       bash scripts/web.sh; then
    failed=$((failed + 1)); status=1
    return
  fi
  # The line-breaking tests on the browser's libunibreak, in wasm under node.
  local text_log
  text_log=$(mktemp)
  node build-web/web_text_tests.js 2>&1 | tee "$text_log" | grep -E '^\[  (PASSED|FAILED)  \]|FAILED TEST'
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local ok bad
  ok=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$text_log")
  bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$text_log")
  passed=$((passed + ${ok:-0})); failed=$((failed + ${bad:-0}))
  [ -n "$ok$bad" ] || { failed=$((failed + 1)); status=1; }
  rm -f "$text_log"
  local modules=${XDG_CACHE_HOME:-$HOME/.cache}/dolvere/web/node
  if [ ! -d "$modules/node_modules/puppeteer-core" ] || ! cmp -s tests/web/package-lock.json "$modules/package-lock.json"; then
    mkdir -p "$modules"
    cp tests/web/package.json tests/web/package-lock.json "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --silent) || echo "test: npm ci of the browser test failed" >&2
  fi
  local log
  log=$(mktemp)
  DOLVERE_NODE_MODULES=$modules node tests/web/browser_test.mjs "$root/build-web" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local p f s
  p=$(grep -c '^PASS ' "$log"); f=$(grep -c '^FAIL ' "$log"); s=$(grep -c '^SKIP ' "$log")
  passed=$((passed + p)); failed=$((failed + f)); skipped=$((skipped + s))
  [ $((p + f + s)) -gt 0 ] || { failed=$((failed + 1)); status=1; }
  rm -f "$log"
}
web_stage

echo
echo "all: $passed passed, $failed failed, $skipped skipped"
exit $status
