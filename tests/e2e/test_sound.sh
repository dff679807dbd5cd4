# Sound for real: OpenAL Soft writes what the game plays into a WAV file, which is then measured.
source "$(dirname "$0")/lib.sh" "$1"

# Points OpenAL Soft at its wave writer ($1 = output file) or at no backend at all ("none").
audio_output() {
  if [[ "$1" == none ]]; then
    printf '[general]\ndrivers=no-such-backend\n' > "$WORK/alsoft.conf"
  else
    printf '[general]\ndrivers=wave\nchannels=stereo\nfrequency=44100\n[wave]\nfile=%s\n' "$1" > "$WORK/alsoft.conf"
  fi
  export ALSOFT_CONF="$WORK/alsoft.conf"
}

# Peak amplitude (0..1) of a WAV file; 0 when it is missing or empty.
peak() {
  [[ -s "$1" ]] || { echo 0; return; }
  sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'
}

# Runs the game for a few seconds with the given settings and presses the given keys, then quits.
play_briefly() {
  start_game
  if wait_for_window && wait_for_line "register Physics"; then
    sleep 2
    (($# > 0)) && press "$@"
    sleep 2
    press Escape
    wait_for_exit 30
    expect_status 0
  fi
}

# Music and effects on: the ambient loop and the door sound reach the output.
fresh_game "debugMode=true" "music=true" "soundfx=true"
audio_output "$WORK/on.wav"
play_briefly
is "$(peak "$WORK/on.wav")" '>' 0.01 || fail "start-up sound is silent"

# Both off: no engine after start-up; F creates one but, with effects off, it stays silent.
fresh_game "debugMode=true" "music=false" "soundfx=false"
audio_output "$WORK/off.wav"
start_game
if wait_for_window && wait_for_line "register Physics"; then
  sleep 2
  [[ -e "$WORK/off.wav" ]] && fail "an output was opened with music and effects off"
  press f
  sleep 2
  [[ -e "$WORK/off.wav" ]] || fail "F did not create a sound engine"
  press Escape
  wait_for_exit 30
  expect_status 0
fi
is "$(peak "$WORK/off.wav")" '==' 0 || fail "F played a click with effects off"

# A corrupt ambient track and a missing door sound: silence, and the game plays on.
fresh_game "debugMode=true" "music=true" "soundfx=true"
head -c 4096 /dev/urandom > "$WORK/game/sounds/ambient_real.ogg"
rm "$WORK/game/sounds/door_open_close.ogg"
audio_output "$WORK/broken.wav"
play_briefly
is "$(peak "$WORK/broken.wav")" '==' 0 || fail "broken sound files made noise"
expect_stdout_line "Game Over"

# No output device: the message, and the game runs on.
fresh_game "debugMode=true" "music=true" "soundfx=true"
audio_output none
play_briefly
expect_stdout_line "Couldn't open Soundengine!"
expect_stdout_line "Game Over"

finish
