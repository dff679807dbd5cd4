# Start-up, quitting and the start-up failures of the real binary.
source "$(dirname "$0")/lib.sh" "$1"

# Shipped settings with debug mode on (no pause at the end): Escape quits with "Game Over".
fresh_game
sed -i 's/^debugMode=.*/debugMode=true/' "$WORK/game/settings.conf"
start_game
if wait_for_window; then
  sleep 1
  screenshot running
  press Escape
  wait_for_exit 30
  expect_status 0
  expect_stdout_line "Game Over"
fi

# From a terminal the console waits for Enter after the game, and the window is gone by then
# rather than left on the desktop answering nothing. `script` gives the game a terminal; Enter
# reaches it through a pipe.
fresh_game
mkfifo "$WORK/keyboard"
(cd "$WORK/game" && exec script -qfec ./corvalen /dev/null < "$WORK/keyboard" > "$WORK/stdout" 2> "$WORK/stderr") &
GAME_PID=$!
exec 3> "$WORK/keyboard"
if wait_for_window && wait_for_match "^register Physics"; then
  press Escape
  if wait_for_match "^Press Enter to continue"; then
    map_state=""
    for _ in $(seq 1 50); do
      map_state=$(xwininfo -id "$WINDOW_ID" 2>/dev/null | awk '/Map State:/ { print $NF }')
      [[ "$map_state" == "IsUnMapped" ]] && break
      sleep 0.1
    done
    [[ "$map_state" == "IsUnMapped" ]] || fail "the window is still mapped ($map_state) while the console waits"
  fi
  echo >&3
  wait_for_exit 30
  expect_status 0
fi
exec 3>&-

# No settings file.
fresh_game
rm "$WORK/game/settings.conf"
run_game_to_end
expect_status 255
expect_stdout_exactly "Can't load 'settings.conf'" "" ""

# Window sizes that cannot open.
for size in "width=0" "height=-5"; do
  fresh_game "$size"
  run_game_to_end
  expect_status 255
  expect_stdout_exactly "Failed to open window"
done

# No X display at all.
fresh_game
(cd "$WORK/game" && DISPLAY=:9999 timeout 30 ./corvalen < /dev/null > "$WORK/stdout" 2> "$WORK/stderr")
EXIT_STATUS=$?
expect_status 255
grep -qxE 'Failed to init glfw|Failed to open window' "$WORK/stdout" || fail "no display: $(cat "$WORK/stdout")"

finish
