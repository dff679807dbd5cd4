# Shared helpers for the end-to-end tests: each test runs the built game in a scratch copy of the
# game folder under X (Xvfb when no display is set) and drives it with xdotool.
# Usage in a test: source "$(dirname "$0")/lib.sh" "$1"   (argument: the built game folder)

set -uo pipefail

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi

GAME_SOURCE=$(cd "$1" && pwd)
TEST_NAME=$(basename "$0" .sh)
OUTPUT_DIR="$GAME_SOURCE/test-output/$TEST_NAME"
rm -rf "$OUTPUT_DIR" && mkdir -p "$OUTPUT_DIR"
WORK=$(mktemp -d)
# The player's data (screenshots, records) goes to the scratch folder, never to the real home.
export XDG_DATA_HOME="$WORK/data"
GAME_PID=""
failures=0

cleanup() {
  [[ -n "$GAME_PID" ]] && kill -9 "$GAME_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A fresh copy of the game folder; settings lines given as arguments replace the shipped file.
fresh_game() {
  rm -rf "$WORK/game" && cp -r "$GAME_SOURCE" "$WORK/game" && rm -rf "$WORK/game/test-output"
  if (($# > 0)); then
    printf '%s\n' "$@" > "$WORK/game/settings.conf"
  fi
}

# Starts the game in the background with no terminal on standard input; arguments go to the game.
start_game() {
  (cd "$WORK/game" && exec ./corvalen "$@" < /dev/null > "$WORK/stdout" 2> "$WORK/stderr") &
  GAME_PID=$!
}

# Runs the game to its end without input (for start-up failures); arguments go to the game.
# Sets EXIT_STATUS.
run_game_to_end() {
  (cd "$WORK/game" && timeout 60 ./corvalen "$@" < /dev/null > "$WORK/stdout" 2> "$WORK/stderr")
  EXIT_STATUS=$?
}

# Waits for the "Corvalen" window and focuses it; sets WINDOW_ID.
wait_for_window() {
  WINDOW_ID=""
  for _ in $(seq 1 300); do
    WINDOW_ID=$(xdotool search --name '^Corvalen$' 2>/dev/null | head -n 1)
    [[ -n "$WINDOW_ID" ]] && break
    sleep 0.1
  done
  if [[ -z "$WINDOW_ID" ]]; then
    fail "the game window did not appear"
    return 1
  fi
  xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || xdotool windowfocus "$WINDOW_ID"
  return 0
}

# Waits until standard output holds a line equal to $1 (up to $2 seconds, default 30).
wait_for_line() {
  local deadline=$((SECONDS + ${2:-30}))
  while ((SECONDS < deadline)); do
    grep -qxF -- "$1" "$WORK/stdout" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$1' on standard output"
  return 1
}

# Keys go to the focused game window as real X input (XTEST), the way a player's keyboard does.
# Waits until a line of standard output matches the extended regular expression $1.
wait_for_match() {
  local deadline=$((SECONDS + ${2:-30}))
  while ((SECONDS < deadline)); do
    grep -qE -- "$1" "$WORK/stdout" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line matching '$1' on standard output"
  return 1
}

# Waits until a file matches the glob pattern $1 (up to $2 seconds, default 5).
wait_for_file() {
  local deadline=$((SECONDS + ${2:-5}))
  while ((SECONDS < deadline)); do
    compgen -G "$1" > /dev/null && return 0
    sleep 0.1
  done
  fail "no file $1"
  return 1
}

press() { xdotool key --delay 60 "$@" 2>/dev/null; }
key_down() { xdotool keydown "$1" 2>/dev/null; }
key_up() { xdotool keyup "$1" 2>/dev/null; }

# Waits for the game to exit (up to $1 seconds, default 30); sets EXIT_STATUS.
wait_for_exit() {
  local deadline=$((SECONDS + ${1:-30}))
  while kill -0 "$GAME_PID" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the game did not exit"
    kill -9 "$GAME_PID"
  fi
  wait "$GAME_PID"
  EXIT_STATUS=$?
  GAME_PID=""
}

screenshot() { import -window root "$OUTPUT_DIR/$1.png"; }

# The game window's outer geometry as WxH+X+Y in root coordinates (Xvfb runs no window manager,
# so there is no frame around it).
window_geometry() {
  xwininfo -id "$WINDOW_ID" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { printf "%sx%s+%s+%s\n", w, h, x, y }'
}

# Waits until the game window's geometry is $1 (up to $2 seconds, default 10).
wait_for_geometry() {
  local deadline=$((SECONDS + ${2:-10}))
  while ((SECONDS < deadline)); do
    [[ "$(window_geometry)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "window geometry $(window_geometry), expected $1"
  return 1
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_status() {
  [[ "$EXIT_STATUS" == "$1" ]] || fail "exit status $EXIT_STATUS, expected $1"
}

expect_stdout_line() {
  grep -qxF -- "$1" "$WORK/stdout" || fail "standard output lacks the line '$1'"
}

expect_no_stdout_line() {
  ! grep -qxF -- "$1" "$WORK/stdout" || fail "standard output has the line '$1'"
}

# Standard output must equal the given lines exactly.
expect_stdout_exactly() {
  local expected
  expected=$(printf '%s\n' "$@")
  [[ "$(cat "$WORK/stdout")" == "$expected" ]] || fail "standard output was: $(cat "$WORK/stdout")"
}

expect_no_gl_errors() {
  ! grep -q '^GL:' "$WORK/stderr" || fail "GL errors: $(grep '^GL:' "$WORK/stderr" | sort | uniq -c)"
}

finish() {
  cp "$WORK/stdout" "$OUTPUT_DIR/stdout.txt" 2>/dev/null
  cp "$WORK/stderr" "$OUTPUT_DIR/stderr.txt" 2>/dev/null
  if ((failures > 0)); then
    echo "$TEST_NAME: $failures failure(s)"
    exit 1
  fi
  echo "$TEST_NAME: passed"
  exit 0
}

# Mean brightness (0..1) of a region WxH+X+Y of a screenshot.
brightness() { convert "$OUTPUT_DIR/$1.png" -crop "$2" -colorspace Gray -format '%[fx:mean]' info:; }

# Red, green and blue (0..255) of one screenshot pixel.
pixel() {
  convert "$OUTPUT_DIR/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Percentage (0..100) of pixels that differ between two screenshots in a region WxH+X+Y.
difference_percent() {
  convert "$OUTPUT_DIR/$1.png" "$OUTPUT_DIR/$2.png" -crop "$3" +repage -compose difference -composite \
    -colorspace Gray -threshold 8% -format '%[fx:mean*100]' info:
}

# True when the awk comparison "$1 $2 $3" holds for two numbers, e.g. is 0.2 '>' 0.05.
is() { awk -v a="$1" -v b="$3" "BEGIN { exit !(a $2 b) }"; }
