# The window as a player handles it: a resized window shows what a window opened at that size
# shows, shrinking and restoring it does not turn the view, and Alt+Enter fills the screen and
# gives the window back (centred on the desktop after a full-screen start). Xvfb runs no window
# manager, so GLFW goes full screen there by its fallback without one (an override-redirect window
# moved and sized over the monitor), and xdotool's resizes reach the window unchanged. Xvfb has one
# mode, so a full-screen start cannot switch the monitor to a smaller one here.
source "$(dirname "$0")/lib.sh" "$1"

SETTLE_SECONDS=3
SETTINGS=("debugMode=true" "music=false" "soundfx=false")

# Starts a fresh game with the given extra settings and waits until its level is built.
start_settled_game() {
  fresh_game "${SETTINGS[@]}" "$@"
  start_game
  wait_for_window && wait_for_line "register Physics"
}

quit_game() {
  press Escape
  wait_for_exit 30
  expect_status 0
  expect_no_gl_errors
}

# The picture of a game opened at $1 x $2, taken as long after the level build as the others.
reference_shot() {
  if start_settled_game "width=$1" "height=$2"; then
    sleep "$SETTLE_SECONDS"
    screenshot "opened_$1x$2"
    quit_game
  fi
}

# Pictures of the same moment differ only where time moves things (the air and energy bars).
expect_same_picture() {
  local percent
  percent=$(difference_percent "$1" "$2" "$3")
  is "$percent" '<' 2 || fail "$1 and $2 differ in $percent% of $3"
}

reference_shot 1000 500
reference_shot 1024 768
reference_shot 800 600

if start_settled_game "width=800" "height=600"; then
  # Wider than before, so an aspect ratio or viewport left at 800x600 shows.
  xdotool windowsize "$WINDOW_ID" 1000 500
  wait_for_geometry "1000x500+0+0"
  sleep "$SETTLE_SECONDS"
  screenshot resized
  expect_same_picture opened_1000x500 resized 1000x500+0+0
  quit_game
fi

if start_settled_game "width=800" "height=600"; then
  # Shrunk (1x1 is what a minimise can leave) and restored, the window pulls the captured pointer
  # along; the view must not turn.
  for size in "120 90" "1 1"; do
    xdotool windowsize "$WINDOW_ID" $size
    wait_for_geometry "${size/ /x}+0+0"
    sleep 1
    xdotool windowsize "$WINDOW_ID" 800 600
    wait_for_geometry "800x600+0+0"
    sleep 1
  done
  screenshot shrunk_and_restored
  expect_same_picture opened_800x600 shrunk_and_restored 800x600+0+0
  quit_game
fi

if start_settled_game "width=800" "height=600"; then
  xdotool windowmove "$WINDOW_ID" 100 80
  wait_for_geometry "800x600+100+80"
  sleep "$SETTLE_SECONDS"
  screenshot windowed
  press alt+Return
  wait_for_geometry "1024x768+0+0"
  sleep 1
  screenshot full_screen
  expect_same_picture opened_1024x768 full_screen 1024x768+0+0

  xdotool windowfocus "$WINDOW_ID" 2>/dev/null
  press alt+Return
  wait_for_geometry "800x600+100+80"
  sleep 1
  screenshot windowed_again
  expect_same_picture windowed windowed_again 800x600+100+80
  expect_no_stdout_line "You finished the Level"
  quit_game
fi

# Started full screen, Alt+Enter gives the window the size it asked for, centred on the desktop.
if start_settled_game "fullscreen=true" "width=800" "height=600"; then
  wait_for_geometry "1024x768+0+0"
  press alt+Return
  wait_for_geometry "800x600+112+84"
  quit_game
fi

finish
