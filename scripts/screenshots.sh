#!/usr/bin/env bash
# Plays a short scripted session of the built game under X (scripts/with-display.sh starts Xvfb) and
# writes small PNGs of it into docs/screenshots/: level 1 at the start, the head-up display, the help
# panel, the pause menu with its Settings and Controls pages, the first door's caption as it opens,
# the corridor behind the first door with and without the physics debug lines, level 2 behind its
# door and the end card; then, in a second start with LANGUAGE=de, the help panel in German, and in a
# third with the largest text size, the level card and the menu's Accessibility page; then each
# level of the Outer Ring behind its first door. No pad can be plugged into Xvfb, so the hints in the
# pad's words and back come from the in-process game test that feeds a pad through the game's seam,
# and the ghost racing a second play from the game test that plays a level twice.
# Usage: scripts/with-display.sh scripts/screenshots.sh [build folder, default build]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME_SOURCE=$(cd "${1:-build}/game" && pwd)
OUT="$ROOT/docs/screenshots"
WORK=$(mktemp -d)
GAME_PID=""
KEEPER_PID=""

cleanup() {
  [[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null
  [[ -n "$KEEPER_PID" ]] && kill "$KEEPER_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb resets when its last client leaves; an idle client keeps it up while the game starts.
xdotool sleep 100000 2>/dev/null &
KEEPER_PID=$!

cp -r "$GAME_SOURCE" "$WORK/game"
rm -rf "$WORK/game/test-output"
# High-quality textures; the effects play into OpenAL Soft's null output, which needs no sound device,
# so that their captions show.
printf '%s\n' width=800 height=600 fullscreen=false framerate=60 music=false soundfx=true debugMode=false \
  captions=true > "$WORK/game/settings.conf"

# Starts the game in the scratch folder, the environment given as NAME=value arguments.
start_game() {
  (cd "$WORK/game" && exec env ALSOFT_DRIVERS=null "$@" ./corvalen < /dev/null > "$WORK/stdout" 2> "$WORK/stderr") &
  GAME_PID=$!
}

wait_for_line() {
  for _ in $(seq 1 600); do
    grep -qxF -- "$1" "$WORK/stdout" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "screenshots: no line '$1' from the game" >&2
  cat "$WORK/stdout" "$WORK/stderr" >&2
  exit 1
}

# Waits for the started game's window and focuses it.
focus_game() {
  wait_for_line "register Physics"
  WINDOW_ID=$(xdotool search --name '^Corvalen$' | head -n 1)
  xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || xdotool windowfocus "$WINDOW_ID"
}

# The window's 800x600 picture as a small PNG of at most 256 colours.
shoot() {
  local name=$1 crop=${2:-800x600+0+0} size=${3:-640x480}
  eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
  import -window root "$WORK/raw.png"
  convert "$WORK/raw.png" -crop "800x600+$X+$Y" +repage -crop "$crop" +repage -resize "$size" \
    -colors 256 -strip "PNG8:$OUT/$name.png"
  echo "screenshots: $OUT/$name.png ($(stat -c %s "$OUT/$name.png") bytes)"
}

walk_forward() {
  xdotool keydown w
  sleep "$1"
  xdotool keyup w
}

# Up to the first door (the use reach is 3 units), open it and wait until it has risen and its sound
# (1.5 s) is over. With a name, the door's caption is shot while it sounds.
open_first_door() {
  walk_forward 0.5
  xdotool key space
  if [[ -n "${1:-}" ]]; then
    sleep 0.4
    shoot "$1"
  fi
  sleep 4
}

# English whatever the desktop's language: there is no catalogue for "en".
start_game LANGUAGE=en
focus_game
mkdir -p "$OUT"
sleep 3
shoot level1-start
# The head-up display enlarged: flashlight energy (yellow) above air (blue) at the lower left.
shoot hud 240x70+0+520 480x140
xdotool key F1
sleep 1.5
shoot help-panel
xdotool key F1

# The pause menu over the dimmed frame, its Settings page, and its Controls page with Flashlight
# waiting for a key and Space refused; nothing is changed, so nothing is saved.
xdotool key p
sleep 1.5
shoot pause-menu
xdotool key Down Return
sleep 1
shoot settings-page
xdotool key Escape Down Return
sleep 1
xdotool key Down Down Down Down Down Down Return
sleep 0.5
xdotool key space
sleep 1
shoot controls-page
# Cancel the wait, back to the pause page, close the menu; the walk that follows is the next key.
xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5; xdotool key Escape

open_first_door captions
shoot level1-corridor
xdotool key 1
sleep 1.5
shoot physics-debug
xdotool key 1

xdotool key Return
wait_for_line "Loading next level ..."
sleep 2
open_first_door
shoot level2-corridor

xdotool key Return
wait_for_line "Congratulations, you have finished the game..."
sleep 1
shoot end-card
wait "$GAME_PID" || true
GAME_PID=""

start_game LANGUAGE=de
focus_game
sleep 3
xdotool key F1
sleep 1.5
shoot help-de
xdotool key Escape
wait "$GAME_PID" || true
GAME_PID=""

# The largest text size: the level card, the bars' labels and the menu's Accessibility page.
echo textScale=2 >> "$WORK/game/settings.conf"
start_game LANGUAGE=en
focus_game
sleep 1
shoot text-size-2-card
xdotool key p
sleep 1
xdotool key Up Up Up Return
sleep 1
shoot text-size-2-menu
xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5; xdotool key Escape
wait "$GAME_PID" || true
GAME_PID=""

# Each level of the Outer Ring played alone from its file: the corridor behind its first door.
for level in dock fanworks gauntlet; do
  (cd "$WORK/game" && exec env ALSOFT_DRIVERS=null LANGUAGE=en ./corvalen --level "levels/outer/$level.toml" \
    < /dev/null > "$WORK/stdout" 2> "$WORK/stderr") &
  GAME_PID=$!
  focus_game
  sleep 3
  open_first_door
  shoot "outer-$level"
  xdotool key Escape
  wait "$GAME_PID" || true
  GAME_PID=""
done

# The Levels page as --levels opens it, over the first level.
(cd "$WORK/game" && exec env ALSOFT_DRIVERS=null LANGUAGE=en ./corvalen --levels \
  < /dev/null > "$WORK/stdout" 2> "$WORK/stderr") &
GAME_PID=$!
focus_game
sleep 3
shoot levels-page
xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5; xdotool key Escape
wait "$GAME_PID" || true
GAME_PID=""

# The use hint after the pad and after a key, as the game test shoots them in the build's game folder.
(cd "$GAME_SOURCE" && ../tests/game_tests --gtest_filter='GamepadGameTest.TheHintsName*' > "$WORK/hints.log" 2>&1) ||
  { cat "$WORK/hints.log" >&2; exit 1; }
for device in pad keys; do
  convert "$GAME_SOURCE/test-output/hints/$device.png" -resize 640x480 -colors 256 -strip "PNG8:$OUT/hint-$device.png"
  echo "screenshots: $OUT/hint-$device.png ($(stat -c %s "$OUT/hint-$device.png") bytes)"
done

# A second play raced by the first's ghost, as the game test shoots it in the build's game folder.
(cd "$GAME_SOURCE" && ../tests/game_tests --gtest_filter='GhostRaceTest.TheGhostIsSeen*' > "$WORK/ghost.log" 2>&1) ||
  { cat "$WORK/ghost.log" >&2; exit 1; }
convert "$GAME_SOURCE/test-output/ghost/ghost-ahead.png" -resize 640x480 -colors 256 -strip "PNG8:$OUT/ghost-race.png"
echo "screenshots: $OUT/ghost-race.png ($(stat -c %s "$OUT/ghost-race.png") bytes)"
