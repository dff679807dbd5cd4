# Ghosts in the real game: a level file played alone and finished in time keeps its ghost, and the
# next play is raced by it. Both plays open the first door at the same moment; the second then stands
# two seconds longer in the open doorway, so its picture still moves (the ghost walks on down the
# corridor) where the first play's stood still, and the split at that door shows at the bottom
# right. The slower second play leaves the ghost as it was.
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$WORK/levels"
printf 'format = 1\nid = "empty"\nname = "Empty"\n' > "$WORK/levels/empty.toml"
GHOST="$XDG_DATA_HOME/corvalen/ghosts/empty.ghost"
# The corridor ahead through the doorway, clear of the bars and their labels at the bottom left.
CORRIDOR=400x300+200+100
# Where the split's panel shows, above the timer's place at the bottom right.
SPLIT=170x30+610+553

# The brightest pixel of a region WxH+X+Y of a screenshot, 0 to 1.
brightest() { convert "$OUTPUT_DIR/$1.png" -crop "$2" -colorspace Gray -format '%[fx:maxima]' info:; }

# One play named $1: up to the first door and open it; $2 seconds more once it has risen; two shots
# half a second apart; on to the exit door, open it and walk out.
play() {
  start_game --level ../levels/empty.toml
  wait_for_window && wait_for_line "register Physics" || return 1
  sleep 0.5
  key_down w && sleep 1.5 && key_up w
  press space
  sleep 0.3
  screenshot "$1-door"
  sleep "$((4 + $2))"
  screenshot "$1-still-a"
  sleep 0.5
  screenshot "$1-still-b"
  key_down w && sleep 13 && key_up w
  press space
  sleep 3.5
  key_down w && sleep 3 && key_up w
  wait_for_line "Congratulations, you have finished the game..." 20 || return 1
  wait_for_exit 30
  expect_status 0
}

fresh_game "width=800" "height=600" "debugMode=false" "music=false" "soundfx=false" "showTimer=false"
if play first 0; then
  [[ -s "$GHOST" ]] || fail "the finished play kept no ghost: $(ls -R "$XDG_DATA_HOME" 2>&1)"
  cp "$GHOST" "$WORK/first.ghost"
  is "$(difference_percent first-still-a first-still-b "$CORRIDOR")" '<' 0.1 ||
    fail "the first play's picture moved while the player stood still"
fi

if play second 2; then
  is "$(difference_percent second-still-a second-still-b "$CORRIDOR")" '>' 0.5 ||
    fail "no ghost walks on down the corridor while the second player stands still"
  # Its words are bright on the dark panel; without a split the floor there stays dark.
  is "$(brightest first-door "$SPLIT")" '<' 0.3 || fail "something bright where the first play had no split"
  is "$(brightest second-door "$SPLIT")" '>' 0.45 || fail "no split at the first door"
  cmp -s "$GHOST" "$WORK/first.ghost" || fail "the slower play replaced the faster one's ghost"
  grep -q "^Ghost" "$WORK/stderr" && fail "the ghost was said to fail: $(grep '^Ghost' "$WORK/stderr")"
fi

finish
