#!/usr/bin/env bash
# Builds the settings fuzzer with clang into a build folder of its own and runs it from the seed
# corpus; arguments after the folder go to libFuzzer. The test suite runs it briefly; by hand:
#   tests/fuzz/run.sh build-fuzz -max_total_time=600
# New inputs collect in <build folder>/corpus, a crashing input is written into the build folder.
set -euo pipefail
FUZZ_SOURCE=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR=${1:?usage: run.sh <build folder> [libFuzzer options]}
shift
mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)

cmake -S "$FUZZ_SOURCE" -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD_DIR" --target settings_fuzzer > /dev/null
mkdir -p "$BUILD_DIR/corpus"
cd "$BUILD_DIR"
exec ./settings_fuzzer -dict="$FUZZ_SOURCE/settings.dict" "$@" "$BUILD_DIR/corpus" "$FUZZ_SOURCE/corpus"
