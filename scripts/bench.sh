#!/usr/bin/env bash
# Runs the benchmarks of a built tree: the timedemo in the real game window, then the MeshData
# fill benchmark. Needs an X display (`make bench` starts Xvfb when there is none).
# Usage: scripts/bench.sh [build folder]
set -euo pipefail
BUILD_DIR=$(cd "${1:-build}" && pwd)

cmake --build "$BUILD_DIR" --target corvalen_timedemo corvalen_bench > /dev/null

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'),"\
     "$(free -g | awk '/^Mem:/ {print $2}') GiB, $(uname -sr); load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Software rendering, as on a machine without a GPU. No sound card under Xvfb: OpenAL Soft's null
# output still mixes the game's sounds in real time.
export GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null
"$BUILD_DIR/bench/corvalen_timedemo" "$BUILD_DIR/game" "$BUILD_DIR/bench/frame-times.dat"
scripts_dir=$(dirname "$0")
"$scripts_dir/plot-frame-times.sh" "$BUILD_DIR/bench/frame-times.dat" "$BUILD_DIR/bench/frame-times.png"
echo "frame-time graph: $BUILD_DIR/bench/frame-times.png (data: $BUILD_DIR/bench/frame-times.dat)"
echo
"$BUILD_DIR/bench/corvalen_bench"
