#!/usr/bin/env bash
# Builds the tree with clang and libFuzzer in build/fuzz and fuzzes one target (or all in turn).
# Usage: tools/fuzz.sh TARGET|all SECONDS
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz.sh TARGET|all SECONDS" >&2
    exit 2
fi
target="$1" seconds="$2"
"$root/tools/install-packages.sh"
missing=()
command -v clang++ >/dev/null || missing+=(clang)
# libFuzzer's runtime is only a recommended package of clang's.
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" ||
    missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DTL_SANITIZE=ON -DTL_FUZZ=ON "${launcher[@]}" >/dev/null
# The whole tree, so that every part keeps building with clang.
cmake --build "$build" -j"${JOBS:-$(nproc)}"

targets=()
if [ "$target" = all ]; then
    mapfile -t targets < <("$build/tests/fuzz/fuzz_tests" --list-targets)
else
    targets=("$target")
fi
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for name in "${targets[@]}"; do
    program="$build/tests/fuzz/fuzz_$name"
    if [ ! -x "$program" ]; then
        echo "no fuzz target '$name'" >&2
        exit 2
    fi
    # New inputs go to a work corpus; generated seeds are written by the replay program.
    work="$build/fuzz-corpus/$name" seeds="$build/fuzz-seeds/$name"
    # Inputs that fail are written to build/fuzz/fuzz-findings/<target>-crash-... and the like.
    mkdir -p "$work" "$seeds" "$build/fuzz-findings"
    "$build/tests/fuzz/fuzz_tests" --write-seeds "$build/fuzz-seeds" "$name"
    # Targets whose seeds are all generated have no committed corpus.
    corpora=("$work" "$seeds")
    if [ -d "$root/tests/fuzz/corpus/$name" ]; then corpora+=("$root/tests/fuzz/corpus/$name"); fi
    echo "Fuzzing $name for $seconds seconds"
    "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-" \
        "${corpora[@]}"
done
