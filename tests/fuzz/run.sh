#!/usr/bin/env bash
# Builds a fuzzer with clang into a build folder of its own and runs it from its seed corpus;
# arguments after the folder go to libFuzzer. FUZZER chooses the reader: settings (the default),
# records, the best-times file, levels, the level file reader, or ghosts, the ghost file reader. The
# test suite runs each briefly;
# by hand:
#   tests/fuzz/run.sh build-fuzz -max_total_time=600
#   FUZZER=levels tests/fuzz/run.sh build-fuzz -max_total_time=600
# New inputs collect in <build folder>/corpus (records-corpus, levels-corpus, ghosts-corpus for the others), a
# crashing input is written into the build folder.
set -euo pipefail
FUZZ_SOURCE=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR=${1:?usage: [FUZZER=settings|records|levels|ghosts] run.sh <build folder> [libFuzzer options]}
shift
case "${FUZZER:-settings}" in
  settings) NAME=settings; SEEDS=corpus ;;
  records) NAME=records; SEEDS=records-corpus ;;
  levels) NAME=levels; SEEDS=levels-corpus ;;
  ghosts) NAME=ghosts; SEEDS=ghosts-corpus ;;
  *) echo "run.sh: FUZZER must be settings, records, levels or ghosts" >&2; exit 2 ;;
esac
mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)

cmake -S "$FUZZ_SOURCE" -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD_DIR" --target "${NAME}_fuzzer" > /dev/null
mkdir -p "$BUILD_DIR/$SEEDS"
cd "$BUILD_DIR"
exec "./${NAME}_fuzzer" -dict="$FUZZ_SOURCE/$NAME.dict" "$@" "$BUILD_DIR/$SEEDS" "$FUZZ_SOURCE/$SEEDS"
