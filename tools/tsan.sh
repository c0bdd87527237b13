#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in build/tsan and runs those of the ad manager's worker thread and the
# local ad kit it drives. Not part of ./test: the build is a tree of its own.
# Usage: tools/tsan.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-packages.sh"
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTL_TSAN=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target game_tests platform_tests
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Any report fails the run.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
cd "$build/tests"
# The start-up order test needs the assembled working folder of a full build; it runs no thread of its own.
./game_tests --gtest_filter="TL_AdManager*-TL_AdManagerOrderTest.*"
./platform_tests --gtest_filter="RadSdk*:RadImpression*"
echo "ThreadSanitizer found no race in the ad manager's and the ad kit's tests"
