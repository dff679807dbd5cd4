# Every model, image and sound file the game reads, replaced in turn by an empty file, a copy cut in
# half and random bytes of the same size; one file of each kind the game opens (settings, shader
# source, model, image, normal map, stand-by normal map, display frame) also by a directory and by a
# FIFO, which must neither hang nor abort the game. A broken settings file, shader source or model
# stops the start-up with its report and status 255; a broken image or sound leaves the game playing
# without it. Debug mode is on, so the images read are the low-quality ones, the normal maps, the
# stand-by normal map and the display frames.
# Prints one line per case; run it against a sanitizer build's game folder to check for reports too.
source "$(dirname "$0")/lib.sh" "$1"

# OpenAL's silent output: the sound engine starts, so the sound files are really read and decoded.
export ALSOFT_DRIVERS=null

fresh_game "debugMode=true" "music=true" "soundfx=true"
GAME="$WORK/game"
cp "$GAME/settings.conf" "$WORK/settings.conf"
VARIANTS=(empty truncated random)
# A FIFO blocks its reader until a writer comes and a directory fails on the first read; a hang would
# end in run_game_to_end's timeout (status 124) or the session's wait, an abort in status 134.
NOT_A_FILE=(directory fifo)
STARTUP_NOT_A_FILE_ROWS=(settings.conf Shader/simple.vert Shader/hud.frag)
NOT_A_FILE_ROWS=(Meshes/corridor/corridor.dae Textures/lowq/bar.png Textures/normalmaps/bar.png
  Textures/normalMaps/noNormalMap.png Textures/lowq/display/anim2.png)

# The variants a model, image or sound is broken in: the three above, and for the files in
# NOT_A_FILE_ROWS the two that are no regular file.
variants_for() {
  local row
  echo "${VARIANTS[@]}"
  for row in "${NOT_A_FILE_ROWS[@]}"; do
    [[ $1 == "$row" ]] && echo "${NOT_A_FILE[@]}"
  done
}

break_file() {
  local file=$1 variant=$2 seed=$3 size
  size=$(stat -c %s "$GAME_SOURCE/$file")
  rm -f "$GAME/$file"
  case $variant in
    empty) : > "$GAME/$file" ;;
    truncated) head -c $((size / 2)) "$GAME_SOURCE/$file" > "$GAME/$file" ;;
    random) perl -e 'srand($ARGV[0]); print map { chr int rand 256 } 1 .. $ARGV[1]' "$seed" "$size" > "$GAME/$file" ;;
    directory) mkdir "$GAME/$file" ;;
    fifo) mkfifo "$GAME/$file" ;;
  esac
}

# The settings are this test's own, kept aside; every other file comes from the built game folder.
restore_file() {
  local source="$GAME_SOURCE/$1"
  [[ $1 == settings.conf ]] && source="$WORK/settings.conf"
  rm -rf "${GAME:?}/$1" && cp "$source" "$GAME/$1"
}

expect_no_sanitizer_report() {
  ! grep -qE 'Sanitizer|runtime error:' "$WORK/stderr" || fail "sanitizer report: $(grep -m 3 -E 'Sanitizer|runtime error:' "$WORK/stderr")"
}

# Start, the first frames with the flashlight switched (its click reads the third sound), then Escape
# after $1 seconds.
play_short_session() {
  start_game
  if ! wait_for_window || ! wait_for_line "register Physics"; then
    if kill -0 "$GAME_PID" 2>/dev/null && command -v gdb > /dev/null; then
      timeout 60 gdb -p "$GAME_PID" -batch -ex 'thread apply all bt' > "$OUTPUT_DIR/stuck-$GAME_PID.txt" 2>&1
    fi
    kill -9 "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    return 1
  fi
  press f
  sleep "$1"
  press Escape
  wait_for_exit 30
}

# The "couldnt load texture: " lines a broken file must cause, as a grep pattern; empty for none.
expected_texture_failures() {
  case $1 in
    Textures/lowq/display/*) echo "" ;;  # the frame sequence just ends before the broken frame
    Textures/lowq/*) echo "^couldnt load texture: $1\$" ;;
    Textures/normalMaps/noNormalMap.png) echo "^couldnt load texture: Textures/normalmaps/" ;;
    *) echo "" ;;  # a normal map falls back to the stand-by one; a sound plays nothing
  esac
}

# Lines naming normal maps the game tried must name normal maps that do not exist.
expect_only_missing_normal_maps() {
  local line file
  while read -r line; do
    file=${line#couldnt load texture: }
    [[ ! -e "$GAME/$file" ]] || fail "the existing normal map $file was reported"
  done < <(grep '^couldnt load texture: ' "$WORK/stdout")
}

# One line per case; a failed case keeps its output in the test's output folder.
report_case() {
  local before=$1 label=$2 name
  if ((failures > before)); then
    echo "FAIL  $label"
    name=$(tr -c 'A-Za-z0-9_\n' '_' <<< "${label%%:*}")
    cp "$WORK/stdout" "$OUTPUT_DIR/$name.stdout.txt" 2>/dev/null
    cp "$WORK/stderr" "$OUTPUT_DIR/$name.stderr.txt" 2>/dev/null
  else
    echo "ok    $label"
  fi
}

# The sound engine decodes on its own thread: runs with a broken sound give it time before the
# teardown stops it.
seconds_to_play() { [[ $1 == sounds/* ]] && echo 0.5 || echo 0; }

# The run every other run is compared with.
play_short_session 0.5
expect_status 0
expect_stdout_line "Game Over"
expect_no_stdout_line "Couldn't open Soundengine!"
expect_no_gl_errors
! grep -q '^couldnt load texture: ' "$WORK/stdout" || fail "the intact game misses textures"
cp "$WORK/stdout" "$WORK/baseline"
((failures == 0)) || finish

seed=1

# Settings and shader sources that are no regular file end the start-up with their report, as if missing.
for file in "${STARTUP_NOT_A_FILE_ROWS[@]}"; do
  for variant in "${NOT_A_FILE[@]}"; do
    before=$failures
    break_file "$file" "$variant" $((seed++))
    run_game_to_end
    expect_status 255
    if [[ $file == settings.conf ]]; then
      expect_stdout_exactly "Can't load 'settings.conf'" "" ""
      said=$(head -n 1 "$WORK/stdout")
    else
      said=$(tail -n 1 "$WORK/stdout")
      [[ "$said" == "Failed to open file $file" ]] || fail "$file $variant: ends with: $said"
    fi
    expect_no_sanitizer_report
    report_case "$before" "$file $variant: status $EXIT_STATUS, $said"
    restore_file "$file"
  done
done

mapfile -t models < <(cd "$GAME_SOURCE" && find Meshes -name '*.dae' | sort)
for file in "${models[@]}"; do
  for variant in $(variants_for "$file"); do
    before=$failures
    break_file "$file" "$variant" $((seed++))
    run_game_to_end
    expect_status 255
    last_two=$(tail -n 2 "$WORK/stdout")
    [[ "$(head -n 1 <<< "$last_two")" == "Failed to read File: $file" ]] || fail "$file $variant: ends with: $last_two"
    [[ -n "$(tail -n 1 <<< "$last_two")" && "$(tail -n 1 <<< "$last_two")" != "Failed to read File: $file" ]] ||
      fail "$file $variant: no importer error text"
    expect_no_sanitizer_report
    report_case "$before" "$file $variant: status $EXIT_STATUS, $(tail -n 1 "$WORK/stdout")"
    restore_file "$file"
  done
done

mapfile -t plays_on < <(cd "$GAME_SOURCE" && find Textures/lowq Textures/normalmaps Textures/normalMaps sounds \
  \( -name '*.png' -o -name '*.ogg' \) | sort)
for file in "${plays_on[@]}"; do
  for variant in $(variants_for "$file"); do
    before=$failures reported=0 EXIT_STATUS=none
    break_file "$file" "$variant" $((seed++))
    if play_short_session "$(seconds_to_play "$file")"; then
      expect_status 0
      expect_stdout_line "Game Over"
      pattern=$(expected_texture_failures "$file")
      reported=$(grep -c '^couldnt load texture: ' "$WORK/stdout")
      if [[ -z "$pattern" ]]; then
        ((reported == 0)) || fail "$file $variant: $(grep -m 1 '^couldnt load texture: ' "$WORK/stdout")"
      else
        ((reported > 0)) || fail "$file $variant: no 'couldnt load texture: ' line"
        ((reported == $(grep -c -- "$pattern" "$WORK/stdout"))) ||
          fail "$file $variant: other textures reported: $(grep '^couldnt load texture: ' "$WORK/stdout")"
        [[ "$file" == Textures/normalMaps/* ]] && expect_only_missing_normal_maps
      fi
      # Apart from those lines the run says exactly what the intact game says.
      diff -q <(grep -v '^couldnt load texture: ' "$WORK/stdout") "$WORK/baseline" > /dev/null ||
        fail "$file $variant: output differs: $(diff <(grep -v '^couldnt load texture: ' "$WORK/stdout") "$WORK/baseline" | head -n 5)"
      expect_no_gl_errors
      expect_no_sanitizer_report
    else
      fail "$file $variant: the game did not come up"
    fi
    report_case "$before" "$file $variant: status $EXIT_STATUS, $reported texture line(s)"
    restore_file "$file"
  done
done

finish
