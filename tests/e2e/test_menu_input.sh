# The menu under a player's real hands: a held key repeats, and the repeats of an Escape that
# closed the menu do not quit; Alt+Enter comes with its Alt, so with the pointer on Quit it goes full
# screen and does not quit, nor is it saved; a slider held with the mouse stays the one that was
# pressed, and lets go when Up or Down move the focus: the drag after it writes through no row.
source "$(dirname "$0")/lib.sh" "$1"

SETTINGS_FILE="$WORK/game/settings.conf"
# Places in the 800x600 window (see MenuLayout.cpp): the first page's Quit row, the Settings page's
# Master volume row and its slider's track (x 429 to 548, 5 steps of 5 to about 30 pixels): a
# press at x 470 sets 35, at 506 sets 65; x 524 is 80 and 447 is 15.
QUIT_Y=412
MASTER_Y=97
TRACK_X_HIGH=524
TRACK_X_LOW=447

# The server repeats a held key after its delay (660 ms, 25 a second on a bare Xvfb); hold well past it.
if command -v xset > /dev/null; then
  xset r on
  repeat_delay_ms=$(xset q | awk '/auto repeat delay:/ { print $4 }')
fi
HOLD_SECONDS=$(awk -v ms="${repeat_delay_ms:-660}" 'BEGIN { print ms / 1000 + 0.9 }')

runs=0
launch() {
  runs=$((runs + 1))
  start_game debugMode=true music=false soundfx=false
  wait_for_window && wait_for_line "register Physics" && sleep 1
}

# True while the game runs; otherwise says how it ended, keeps its output and starts it again, so
# the cases after it still get their say.
still_running() {
  sleep 0.5
  kill -0 "$GAME_PID" 2> /dev/null && return 0
  wait "$GAME_PID"
  local status=$? how
  GAME_PID=""
  how="exit status $status"
  ((status > 128)) && how="killed by signal $((status - 128))"
  grep -qxF "Game Over" "$WORK/stdout" && how="$how, after \"Game Over\""
  fail "$1: the game ended ($how)"
  cp "$WORK/stdout" "$OUTPUT_DIR/stdout-run$runs.txt"
  cp "$WORK/stderr" "$OUTPUT_DIR/stderr-run$runs.txt"
  launch
  return 1
}

setting() { grep "^$1=" "$SETTINGS_FILE" | tail -n 1 | cut -d= -f2-; }
# The lines of the settings file that differ from the copy $1, sorted on one line.
changed_since() { diff "$1" "$SETTINGS_FILE" | grep '^[<>]' | sort | tr '\n' ' '; }

# Opens the menu with the pointer in a corner outside its panel, where it focuses no row.
open_menu() {
  press p
  sleep 0.5
  xdotool mousemove --window "$WINDOW_ID" 20 20
  sleep 0.2
}
open_settings() {
  open_menu
  press Down Return
  sleep 0.3
}
# Back to the first page and out: the file is written as the menu closes.
close_settings() {
  press Escape Escape
  sleep 1
}
# Holds the left button on Master volume's track at x = $1, presses $2, drags to x = $3 and lets go.
drag_master_volume_pressing() {
  xdotool mousemove --window "$WINDOW_ID" "$1" "$MASTER_Y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  press "$2"
  sleep 0.2
  xdotool mousemove --window "$WINDOW_ID" "$3" "$MASTER_Y"
  sleep 0.3
  xdotool mouseup 1
}
# Since the copy $1, only Master volume changed, and to a value that holds "$2 $3" (e.g. '>=' 70).
expect_only_master_volume_changed() {
  local changed
  changed=$(changed_since "$1")
  if [[ ! "$changed" =~ ^"< masterVolume="[0-9]+" > masterVolume="[0-9]+" "$ ]] ||
    ! is "$(setting masterVolume)" "$2" "$3"; then
    fail "$4 changed in the settings file: ${changed:-nothing}"
  fi
}

camera_lines() { grep -cxF "camera Debug" "$WORK/stdout"; }

fresh_game
if launch; then
  # A held Left repeats: Master volume goes down by more than its one step of 5.
  open_settings
  key_down Left
  sleep "$HOLD_SECONDS"
  key_up Left
  close_settings
  volume=$(setting masterVolume)
  is "$volume" '<' 95 ||
    fail "Left held ${HOLD_SECONDS}s on Master volume left it at $volume: no key repeat reached the game"

  # Down while dragging Master volume: the focus moves onto Music volume and the slider lets go, so
  # only the press's 35 is kept and the drag towards 80 reaches neither slider.
  cp "$SETTINGS_FILE" "$WORK/before"
  open_settings
  drag_master_volume_pressing 470 Down "$TRACK_X_HIGH"
  if still_running "dragging Master volume after Down"; then
    close_settings
    expect_only_master_volume_changed "$WORK/before" '==' 35 "pressing Master volume at 35, then Down, then dragging to 80%"
  fi

  # Escape held in the menu: the press closes it, the repeats that follow must not quit.
  open_menu
  key_down Escape
  sleep "$HOLD_SECONDS"
  key_up Escape
  if still_running "Escape held ${HOLD_SECONDS}s in the menu"; then
    before=$(camera_lines)
    press 2
    sleep 0.5
    (($(camera_lines) > before)) || fail "after Escape held in the menu the game is not playing (2 printed no camera)"
  fi

  # Up while dragging Master volume: the focus wraps to Back, a row with no slider.
  cp "$SETTINGS_FILE" "$WORK/before"
  open_settings
  drag_master_volume_pressing 506 Up "$TRACK_X_LOW"
  if still_running "dragging Master volume after Up (the focus on Back)"; then
    close_settings
    expect_only_master_volume_changed "$WORK/before" '==' 65 "pressing Master volume at 65, then Up, then dragging to 15%"
  fi

  # Alt+Enter with the pointer on Quit: full screen, still in the menu; a volume step down is saved
  # as the menu closes, the full screen is not.
  cp "$SETTINGS_FILE" "$WORK/before"
  volume=$(setting masterVolume)
  open_settings
  press Left Escape
  xdotool mousemove --window "$WINDOW_ID" 400 "$QUIT_Y"
  sleep 0.3
  screenshot quit_under_pointer
  press alt+Return
  if still_running "Alt+Enter with the pointer on Quit"; then
    wait_for_geometry "1024x768+0+0"
    screenshot full_screen
    xdotool windowfocus "$WINDOW_ID" 2> /dev/null
    press Escape
    sleep 1
    changed=$(changed_since "$WORK/before")
    [[ "$changed" == "< masterVolume=$volume > masterVolume=$((volume - 5)) " ]] ||
      fail "closing the menu after Alt+Enter changed in the settings file: ${changed:-nothing}"
  fi

  press Escape
  wait_for_exit 30
  expect_status 0
  expect_stdout_line "Game Over"
fi

finish
