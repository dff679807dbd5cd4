# Pause and the menu in the real game: P and a lost focus freeze the picture under the menu, a click
# resumes, the menu changes a volume, the field of view and a key binding, Quit ends the game as Escape does,
# the settings file changes in exactly those lines, and the next start walks on the new key.
source "$(dirname "$0")/lib.sh" "$1"

OTHER_PID=""
stop_other_window() { [[ -n "$OTHER_PID" ]] && kill "$OTHER_PID" 2>/dev/null; }
trap 'stop_other_window; cleanup' EXIT

# The camera's position along the corridor (z) from the last press of 2.
last_z() { grep -A1 -xF "camera Debug" "$WORK/stdout" | tail -n 1 | awk '{ print $3 }'; }

fresh_game
# The player's own notes and a key this game does not know must survive the save.
printf '%s\n' "# my own note" "myUnknownKey=kept as it was" >> "$WORK/game/settings.conf"
cp "$WORK/game/settings.conf" "$WORK/settings.before"

start_game debugMode=true music=false
if wait_for_window && wait_for_line "register Physics"; then
  sleep 3
  screenshot playing

  # P: the picture stands still under the dimmed menu.
  press p
  sleep 1
  screenshot paused_a
  sleep 2
  screenshot paused_b
  is "$(difference_percent paused_a paused_b 800x600+0+0)" '==' 0 || fail "the paused picture moved"
  is "$(brightness paused_a 120x600+0+0)" '<' "$(brightness playing 120x600+0+0)" ||
    fail "the paused frame is not dimmed"
  is "$(difference_percent playing paused_a 300x200+250+200)" '>' 20 || fail "no menu over the paused frame"
  # A click on Resume, the first item under the title.
  xdotool mousemove --window "$WINDOW_ID" 400 237 click 1
  sleep 1.5
  screenshot resumed
  is "$(difference_percent paused_a resumed 300x200+250+200)" '>' 20 || fail "a click on Resume did not resume"

  # Another window takes the focus: the game pauses and stays paused when the focus comes back.
  xmessage -geometry +860+680 "elsewhere" &
  OTHER_PID=$!
  xdotool windowfocus --sync "$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)"
  sleep 1.5
  screenshot unfocused_a
  sleep 2
  screenshot unfocused_b
  is "$(difference_percent unfocused_a unfocused_b 800x600+0+0)" '==' 0 || fail "the unfocused game moved"
  is "$(difference_percent resumed unfocused_a 300x200+250+200)" '>' 20 || fail "no menu after the focus went"
  stop_other_window
  xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || xdotool windowfocus "$WINDOW_ID"
  sleep 0.5

  # Settings: master volume one step down, field of view one step up; back to the top page.
  press Down Return Left Down Down Down Down Down Right Escape
  # Controls: walk forward on I; back, and Escape closes the menu (its release must not quit).
  press Down Return Return i Escape Escape
  sleep 1
  expect_no_stdout_line "Game Over"
  # Quit from the menu.
  press p
  sleep 0.5
  press Down Down Down Down Down Return
  wait_for_exit 30
  expect_status 0
  expect_stdout_line "Game Over"
  expect_no_gl_errors

  changed=$(diff "$WORK/settings.before" "$WORK/game/settings.conf" | grep '^[<>]' | sort | tr '\n' ' ')
  expected="< fieldOfView=50 < keyWalkForward=W < masterVolume=100 > fieldOfView=55 > keyWalkForward=I > masterVolume=95 "
  [[ "$changed" == "$expected" ]] || fail "settings.conf changed in: $changed"

  # The next start walks forward on I, and W no longer walks.
  start_game debugMode=true music=false
  if wait_for_window && wait_for_line "register Physics"; then
    sleep 2
    press 2
    wait_for_line "camera Debug" && sleep 0.5
    start=$(last_z)
    key_down w
    sleep 1
    key_up w
    press 2
    sleep 0.5
    is "$(last_z)" '==' "$start" || fail "W still walks: z $start -> $(last_z)"
    key_down i
    sleep 1
    key_up i
    press 2
    sleep 0.5
    walked=$(awk -v a="$(last_z)" -v b="$start" 'BEGIN { d = a - b; print d < 0 ? -d : d }')
    is "$walked" '>' 1 || fail "I did not walk: z $start -> $(last_z)"
    press Escape
    wait_for_exit 30
    expect_status 0
  fi
fi

finish
