#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, configures and builds.
#   tools/setup.sh run    build (Release) and start the program
#   tools/setup.sh test   build and run every test
#   tools/setup.sh build  build only
#   tools/setup.sh package  build (Release) and make the Debian package build/soundmask_<version>_<arch>.deb
#   tools/setup.sh sanitize  build (Debug, AddressSanitizer + UndefinedBehaviorSanitizer)
#                            into build-asan/ and run every test; any report fails the test
set -euo pipefail
mode=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
build_type=Release
# Compiled by clang: a fresh build takes about three quarters of GCC's time,
# and the program and its tests run as fast.
extra=(-DCMAKE_CXX_COMPILER=clang++)
if [ "$mode" = sanitize ]; then
  build=${BUILD_DIR:-$here/build-asan}
  build_type=Debug
  san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  # Assertions on, at -O0 without debug information. With both sanitizers
  # a library unit compiles in two fifths of its time at -O1, which on two
  # cores saves more than the instrumented tests lose (the floor plan's cases
  # take two thirds longer, the third-octave analysis the most). A report
  # still names every function of its stack; rebuild with -g for its lines.
  # The executables are linked at fixed addresses (-no-pie): as position-
  # independent executables each carried two million relocations (the
  # sanitizers' data for every checked place) that every start of a test or
  # of the program applied, copying 60 MB of pages.
  # (With both sanitizers GCC takes twice as long as clang to compile the
  # instrumented units, and its instrumented tests run slower.)
  extra+=(-DCMAKE_CXX_FLAGS="$san" -DCMAKE_CXX_FLAGS_DEBUG="-O0" -DCMAKE_EXE_LINKER_FLAGS="$san -no-pie"
         -DCMAKE_MODULE_LINKER_FLAGS="$san" -DSOUNDMASK_BENCH=OFF -DSOUNDMASK_PACKAGE_TEST=OFF)
fi

packages=(build-essential cmake ninja-build ccache pkg-config
          qt6-base-dev libqt6sql6-sqlite libxlsxwriter-dev
          libzip-dev   # libzip: the product catalogue's workbook import reads the .xlsx container
          libqpdf-dev  # the PDF printer's outline
          zlib1g-dev   # the PDF printer's own pictures are deflated with zlib
          libpoppler-qt6-dev  # floor plans in PDF are rendered with Poppler's Qt 6 binding
          qt6-svg-dev  # (provides libqt6svg6-dev) the company logo may be an SVG drawing
          qt6-image-formats-plugins  # Qt's TIFF reader: a floor plan may be a TIFF scan
          libgtest-dev libbenchmark-dev fonts-liberation xvfb xdotool
          lld     # LLVM's linker: the build links its many executables with it
          openbox imagemagick  # walking the windows under xvfb-run: a window manager, and screenshots (import)
          unzip   # unzip: the export tests read the written .xlsx files back
          libreoffice-calc-nogui  # soffice: the export tests open the workbook in a spreadsheet application
          locales  # the export tests write a workbook under a locale with a decimal comma
          poppler-utils   # pdfinfo, pdftotext: the printout tests read the PDF files back
          dpkg-dev desktop-file-utils shared-mime-info  # the package test: dpkg-shlibdeps finds its
                                                        # dependencies; desktop entry and MIME type are checked
          lintian         # the package test: Debian's package checker finds no error
          qpdf            # qpdf --json: the proposal tests read the PDF outline back
          libsndfile1-dev     # recordings (WAV, FLAC, ...) read for the third-octave analyser
          qt6-multimedia-dev  # live readings from a measurement microphone
          libdime-dev         # DXF drawings read as floor plans (BSD licence)
          libpng-dev          # the program's icon decoded at start without Qt's image plugins
          libqt6sql6-psql postgresql-15  # the shared database: Qt's driver, and the server the tests start
          clang libclang-rt-dev)  # the sanitizer build is compiled by clang, with its sanitizers' run-time
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # sudo starts a clean environment: the front end is passed through it.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths relative to the checkout, so every clone and work tree shares the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=1
# The compiler's own list of headers (-MD) keys the cache: a miss costs no
# extra preprocessor run (a tenth of a fresh build's compile time).
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
# A folder's files compiled as one unit (CMakeLists.txt, soundmask_unity_by_folder):
# a clean build takes a third of the time. SOUNDMASK_UNITY=OFF compiles file by
# file, which rebuilds less after a change to one file.
# A build folder configured for another compiler is configured afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=$build_type \
      -DCMAKE_UNITY_BUILD="${SOUNDMASK_UNITY:-ON}" "${extra[@]}"
if [ "$mode" = package ]; then
  # The program and what it installs only, not the tests and benchmarks.
  cmake --build "$build" --parallel "$(nproc)" --target soundmask
else
  cmake --build "$build" --parallel "$(nproc)"
fi

# ctest runs one test a core, and the shared database's tests, which mostly
# wait, beside them (RESOURCE_GROUPS in CMakeLists.txt).
cores=$(nproc)
printf '{"version":{"major":1,"minor":0},"local":[{"cores":[{"id":"0","slots":%d}]}]}\n' "$cores" >"$build/cores.json"
run_tests() {
  cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$((cores + 1))"
}

case "$mode" in
  run)  exec "$build/app/soundmask" ;;
  test) run_tests ;;
  build) ;;
  package)
    cd "$build" && cpack -G DEB
    echo "Install it with: sudo apt install $(ls -t "$build"/soundmask_*.deb | head -n 1)" ;;
  sanitize)
    # Stop at the first report and fail the test. Leak checking is off: Qt's
    # platform plugins and font database keep allocations until exit. Freed
    # memory waits in a quarantine of 64 MB, not 256: Qt's PDF writer takes
    # and frees 20 MB a page, and a larger quarantine only hands out fresh
    # pages (a command-line print spent half its time faulting them in).
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:detect_stack_use_after_return=1:quarantine_size_mb=64
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    run_tests ;;
  *) echo "usage: tools/setup.sh run|test|build|package|sanitize" >&2; exit 2 ;;
esac
