# Start-up lines, the first picture, and Enter through both levels to the end of the game. A broken
# best-times file found at the start is set aside byte for byte, and the skipped levels set no times.
source "$(dirname "$0")/lib.sh" "$1"

RECORDS="$XDG_DATA_HOME/corvalen/records.txt"
mkdir -p "$(dirname "$RECORDS")"
printf 'version=1\nlevel1=1:23\n\000\377 run=' > "$RECORDS"
cp "$RECORDS" "$WORK/broken-records"

fresh_game "debugMode=true" "music=false" "soundfx=false"
start_game
if wait_for_window && wait_for_line "register Physics"; then
  aside=("$RECORDS".broken-*)
  if [[ ${#aside[@]} == 1 && -f "${aside[0]}" && ! -e "$RECORDS" ]]; then
    cmp -s "${aside[0]}" "$WORK/broken-records" || fail "the records file set aside differs from the broken one"
  else
    fail "the broken records file was not set aside: $(ls -A "$(dirname "$RECORDS")")"
  fi
  grep -q "^Best times unreadable (line 2: .*), kept as '${aside[0]}'; starting afresh\$" "$WORK/stderr" ||
    fail "standard error does not say the records were set aside: $(cat "$WORK/stderr")"
  sleep 3
  screenshot level1_start
  expected_start=$(printf '%s\n' "Building Scene" "Loading Shader" "Loading Meshes" \
    $'\tSeparation' $'\tSeparation Door' $'\tCorridor With Window' $'\tCorridor Window' $'\tCorridor' \
    $'\tCube Obstacle' $'\tBar Obstacle' $'\tAir Fan' $'\tAir Tube' $'\tAir Station' \
    $'\tAir Station Display' $'\t\tanimierte Textur' $'\tAir Station Torus' $'\tSkybox' \
    "Building Basic Architecture" "init Scene" "register Physics")
  [[ "$(head -n 20 "$WORK/stdout")" == "$expected_start" ]] || fail "start-up lines: $(head -n 20 "$WORK/stdout")"

  # The door ahead is lit by the flashlight; the HUD bars sit at the lower left (blue air, yellow energy).
  is "$(brightness level1_start 200x200+300+200)" '>' 0.25 || fail "the door ahead is not lit"
  is "$(brightness level1_start 800x600+0+0)" '<' 0.6 || fail "the frame is not the dark corridor"
  read -r r g b <<< "$(pixel level1_start 60 570)"
  ((b > 100 && r < 40 && g < 40)) || fail "air bar pixel is $r,$g,$b"
  read -r r g b <<< "$(pixel level1_start 40 554)"
  ((r > 100 && g > 100 && b < 40)) || fail "energy bar pixel is $r,$g,$b"

  press Return
  if wait_for_line "Loading next level ..."; then
    sleep 2
    screenshot level2_start
    tail -n 4 "$WORK/stdout" | grep -qxF "You finished the Level" || fail "no 'You finished the Level' line"
  fi
  press Return
  sleep 0.5
  screenshot end_card
  wait_for_exit 60
  expect_status 0
  expected_end=$(printf '%s\n' "Congratulations, you have finished the game..." "Game Over" "deleting scene" \
    "deleting corridor" "deleting airfan" "deleting airstationInteract" "deleting Meshes")
  [[ "$(tail -n 7 "$WORK/stdout")" == "$expected_end" ]] || fail "end lines: $(tail -n 7 "$WORK/stdout")"
  expect_no_gl_errors
  [[ ! -e "$RECORDS" ]] || fail "skipped levels in debug mode wrote best times: $(cat "$RECORDS")"
fi

finish
