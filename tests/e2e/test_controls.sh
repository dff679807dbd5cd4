# What a player can press: the F-key toggles, the camera print, physics debug lines, walking to the
# first door and using it, and a roll turn at a wall. Real X input through xdotool.
source "$(dirname "$0")/lib.sh" "$1"

fresh_game "debugMode=true" "music=false" "soundfx=true"
start_game
if wait_for_window && wait_for_line "register Physics"; then
  sleep 2

  # The frame time is reported every frame while F2 is on.
  press F2
  wait_for_match '^deltaT: [0-9.e+-]+ms$'
  press F2
  # Every other function key twice, so each toggle returns to its start state.
  for key in F1 F3 F4 F5 F6 F7 F8 F9; do
    press "$key" "$key"
  done
  press F5
  sleep 1
  for line in "showing Help" "hiding Help" "enabling Frame Time" "disabling Frame Time" \
    "enabling Wire Frame" "disabling Wire Frame" "Texture Quality: Nearest Neighbour" \
    "Texture Quality: Bilinear" "Mid Map Quality: Nearest Neighbor" "Mid Map Quality: off" \
    "Mid Map Quality: Linear" "Changing Camera to: 1" "Changing Camera to: 0" \
    "View Frustum Output will be shown" "View Frustum Output will not be shown" \
    "disabling View Frustum Culling (press F7 to View the num of drawn objects)" \
    "enabling View Frustum Culling (press F7 to View the num of drawn objects)" \
    "disabling transparency" "enabling transparency"; do
    expect_stdout_line "$line"
  done

  # Key 2: the player camera at its start, facing the first door.
  press 2
  wait_for_line "camera Debug" && sleep 0.5
  grep -A2 -xF "camera Debug" "$WORK/stdout" | tail -n 1 | grep -qxF "180 0" || fail "camera angles changed"

  # Key 1: collision shapes as lines over the scene.
  screenshot before_debug
  press 1
  wait_for_line "starting Physics Debug Mode"
  sleep 2
  screenshot debug_lines
  press 1
  wait_for_line "stopping Physics Debug Mode"
  is "$(difference_percent before_debug debug_lines 800x560+0+0)" '>' 0.05 || fail "debug lines not visible"

  # Walk to the door and use it: it rises out of the way.
  key_down w
  sleep 1.5
  key_up w
  sleep 0.5
  screenshot door_closed
  press space
  wait_for_line "play: ./sounds/door_open_close.ogg" && wait_for_line "playdoor_open_close"
  sleep 3.5
  screenshot door_open
  is "$(difference_percent door_closed door_open 300x400+250+100)" '>' 20 || fail "the door did not move"

  # Through the doorway into the first corridor section, then to its right-hand wall and roll.
  key_down w
  sleep 3
  key_up w
  key_down d
  sleep 1.5
  key_up d
  sleep 0.5
  screenshot before_roll
  press Tab
  sleep 2
  screenshot after_roll
  expect_no_stdout_line "can't determine which way to go... reduce the distance to the wall"
  is "$(difference_percent before_roll after_roll 800x520+0+0)" '>' 20 || fail "the view did not roll"

  press Escape
  wait_for_exit 30
  expect_status 0
  expect_stdout_line "Game Over"
  expect_no_gl_errors
fi

finish
