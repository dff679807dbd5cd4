#!/usr/bin/env bash
# Start-up to the first frame of two built trees, side by side: runs each tree's game in turns,
# ended at its first buffer swap by a preloaded probe (scripts/first-frame-probe.c), and prints the
# medians and their ratio. Needs an X display (run it through scripts/with-display.sh).
# Usage: scripts/startup-compare.sh <old build folder> <new build folder> [runs, default 9]
set -euo pipefail
OLD_GAME=$(cd "$1/game" && pwd)
NEW_GAME=$(cd "$2/game" && pwd)
RUNS=${3:-9}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cc -O2 -shared -fPIC -o "$WORK/probe.so" "$(dirname "$0")/first-frame-probe.c" -ldl
# The player's files go to a scratch folder; software rendering and OpenAL's null output, as the
# timedemo runs.
export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null

firstFrameMs() {
    (cd "$1" && LD_PRELOAD="$WORK/probe.so" ./corvalen </dev/null 2>/dev/null | sed -n 's/^first frame after \([0-9.]*\) ms$/\1/p')
}

: > "$WORK/old"
: > "$WORK/new"
for ((run = 0; run < RUNS; ++run)); do
    firstFrameMs "$OLD_GAME" >> "$WORK/old"
    firstFrameMs "$NEW_GAME" >> "$WORK/new"
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
OLD_MS=$(median "$WORK/old")
NEW_MS=$(median "$WORK/new")
echo "start-up to the first frame, median of $RUNS runs each, in turns:"
echo "  old $OLD_MS ms ($1): $(tr '\n' ' ' < "$WORK/old")"
echo "  new $NEW_MS ms ($2): $(tr '\n' ' ' < "$WORK/new")"
awk -v old="$OLD_MS" -v new="$NEW_MS" 'BEGIN {printf "  new / old %.2fx\n", new / old}'
