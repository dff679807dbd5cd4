# The command line of the real binary: --help and --version answer without settings.conf or a
# window, an unknown option and --level without its path end with status 2, and key=value arguments
# win over the file, their bindings checked after its own.
source "$(dirname "$0")/lib.sh" "$1"

SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)

# Neither answer needs the settings file.
fresh_game
rm "$WORK/game/settings.conf"
run_game_to_end --help
expect_status 0
for key in width height fullscreen framerate music soundfx debugMode vsync mouseSensitivity invertMouse \
  fieldOfView; do
  grep -qE "^  $key=[^ ]+ +[a-z]" "$WORK/stdout" || fail "--help lacks the key $key with its default and meaning"
done
grep -qE "^  --level PATH +[a-z]" "$WORK/stdout" || fail "--help lacks --level PATH with its meaning"
[[ ! -s "$WORK/stderr" ]] || fail "--help wrote to standard error: $(cat "$WORK/stderr")"

run_game_to_end --version
expect_status 0
version=$(sed -nE 's/^project\(Corvalen VERSION ([0-9.]+) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in CMakeLists.txt's project()"
expect_stdout_exactly "corvalen $version"

for option in --fullscreen --width=1280 fullscreen; do
  run_game_to_end "$option"
  expect_status 2
  expect_stdout_exactly ""
  [[ $(wc -l < "$WORK/stderr") == 1 ]] && grep -qF -- "'$option'" "$WORK/stderr" && grep -qF -- "--help" "$WORK/stderr" ||
    fail "$option: standard error was: $(cat "$WORK/stderr")"
done

for option in --level --level=; do
  run_game_to_end width=1000 "$option"
  expect_status 2
  expect_stdout_exactly ""
  [[ $(wc -l < "$WORK/stderr") == 1 ]] && grep -qF -- "'--level'" "$WORK/stderr" && grep -qF -- "--help" "$WORK/stderr" ||
    fail "$option without a path: standard error was: $(cat "$WORK/stderr")"
done

# Arguments are applied after the file, so they win over its lines; vsync is asked for on the way.
# A clashing binding in the file and one in the arguments are each refused in one line, and the game
# plays on.
fresh_game "width=800" "height=600" "debugMode=true" "music=false" "soundfx=false" "keyUse=W"
start_game width=1000 height=500 vsync=true keyPause=Up
if wait_for_window && wait_for_line "register Physics"; then
  wait_for_geometry "1000x500+0+0"
  press Escape
  wait_for_exit 30
  expect_status 0
  expect_no_gl_errors
  diff <(grep -F ' refused: ' "$WORK/stderr") - <<'END' > /dev/null || fail "refusals were: $(grep -F refused "$WORK/stderr")"
settings.conf:6: keyUse=W refused: W is taken by Walk forward
command line: keyPause=Up refused: Up is a menu key
END
fi

finish
