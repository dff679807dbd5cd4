#!/usr/bin/env bash
# Draws the timedemo's route frame times (the data file corvalen_timedemo writes) as a PNG graph:
# frame time against route frame, one series per window size, the physics-debug and every-text
# frames at the first size in grey, and lines for the first size's median and 99th percentile.
# Usage: scripts/plot-frame-times.sh <frame times file> <png file>
set -euo pipefail
DATA=$1
PNG=$2
# The header's first size line: "# 800x600 median M p99 P".
read -r FIRST_SIZE MEDIAN_MS P99_MS < <(awk '$1 == "#" && $3 == "median" {print $2, $4, $6; exit}' "$DATA")
SIZES=$(awk '$1 == "#" && $3 == "median" {print $2}' "$DATA")
PLOTS="'$DATA' using 1:((strcol(2) eq '$FIRST_SIZE' && strcol(3) ne 'plain') ? \$4 : NaN) with points pt 7 ps 0.25 lc rgb '#b0b0b0' title '$FIRST_SIZE, physics debug or every text on'"
COLORS=('#1f4e99' '#d9731a' '#2a9d3a')
index=0
for size in $SIZES; do
  PLOTS+=", '$DATA' using 1:((strcol(2) eq '$size' && strcol(3) eq 'plain') ? \$4 : NaN) with points pt 7 ps 0.35 lc rgb '${COLORS[index]}' title '$size'"
  index=$((index + 1))
done
PLOTS+=", $MEDIAN_MS with lines lw 2 lc rgb '#000000' title sprintf('$FIRST_SIZE median %.1f ms', $MEDIAN_MS)"
PLOTS+=", $P99_MS with lines lw 2 dt 2 lc rgb '#c00000' title sprintf('$FIRST_SIZE 99th percentile %.1f ms', $P99_MS)"
gnuplot <<PLOT
set terminal pngcairo size 1400,600 font 'DejaVu Sans,11'
set output '$PNG'
set title 'Corvalen timedemo: frame times along the level-1 route (llvmpipe)'
set xlabel 'route frame'
set ylabel 'frame time (ms)'
set yrange [0:*]
set grid ytics
set key outside right top
set datafile commentschars '#'
plot $PLOTS
PLOT
