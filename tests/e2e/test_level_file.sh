# Levels as files in the real game: the documentation's example, kept in a folder of its own and
# started with --level by a relative path, builds and plays; a file that does not read is refused with
# its line and column and the shipped levels are played instead; a shipped file that does not read
# ends the start-up with its message and the fatal status.
source "$(dirname "$0")/lib.sh" "$1"

SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$WORK/levels"
# The first TOML block of the format's documentation.
awk '/^```toml$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$SOURCE_DIR/docs/levels.md" \
  > "$WORK/levels/example.toml"
[[ -s "$WORK/levels/example.toml" ]] || fail "docs/levels.md has no toml example"

fresh_game "width=800" "height=600" "debugMode=true" "music=false" "soundfx=false"
start_game --level ../levels/example.toml
if wait_for_window && wait_for_line "Playing level example from ../levels/example.toml" &&
  wait_for_line "register Physics"; then
  sleep 1
  screenshot example-level
  # Up to the first door, open it, and on into the first section.
  key_down w && sleep 1.5 && key_up w
  press space
  sleep 3.5
  key_down w && sleep 2 && key_up w
  screenshot example-level-walked
  press Escape
  wait_for_exit 30
  expect_status 0
  expect_no_gl_errors
  grep -qE "refused|unknown key" "$WORK/stderr" && fail "the example was not read cleanly: $(cat "$WORK/stderr")"
fi

sed 's/"airfan"/"airfann"/' "$WORK/levels/example.toml" > "$WORK/levels/broken.toml"
grep -q airfann "$WORK/levels/broken.toml" || fail "the example places no fan to misspell"
fresh_game "width=800" "height=600" "debugMode=true" "music=false" "soundfx=false"
start_game --level ../levels/broken.toml
if wait_for_window && wait_for_line "register Physics"; then
  sleep 1
  screenshot broken-level-refused
  press Escape
  wait_for_exit 30
  expect_status 0
  grep -q "^Playing level" "$WORK/stdout" && fail "the broken file was played"
  grep -qE '^Level file refused: \.\./levels/broken\.toml:[0-9]+:[0-9]+: unknown prototype "airfann"$' "$WORK/stderr" ||
    fail "no refusal with line and column: $(cat "$WORK/stderr")"
fi

fresh_game "width=800" "height=600" "debugMode=true" "music=false" "soundfx=false"
printf 'format = 1\nid = "level2"\nname = "Four Fans"\nmodules = 0\n' > "$WORK/game/levels/station/level2.toml"
run_game_to_end
expect_status 255
grep -qE '^levels/station/level2\.toml:4:[0-9]+: ' "$WORK/stdout" || fail "no message for the broken shipped file: $(cat "$WORK/stdout")"

finish
