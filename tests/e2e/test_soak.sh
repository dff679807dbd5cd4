# Soak: the real game under a seeded stream of random keys, held walking keys and mouse motion for
# SOAK_SECONDS (default 60), Escape only at the very end. Enter is part of the stream, so levels change;
# when Enter on the last level finishes the game, that session must have ended cleanly and a new one
# starts. Every session must end with "Game Over", status 0 and no GL error.
# By hand, for minutes and another stream (resident memory every 10 s lands in
# build/game/test-output/test_soak/rss.txt):
#   SOAK_SECONDS=600 SOAK_SEED=7 bash tests/e2e/test_soak.sh build/game
source "$(dirname "$0")/lib.sh" "$1"

SOAK_SECONDS=${SOAK_SECONDS:-60}
SOAK_SEED=${SOAK_SEED:-1}
RANDOM=$SOAK_SEED
# OpenAL's silent output: music, door and flashlight sounds really play.
export ALSOFT_DRIVERS=null

TAPPED_KEYS=(F1 F2 F3 F4 F5 F6 F7 F8 F9 1 2 3 Tab space f Prior Next)
WALKING_KEYS=(w a s d)

sessions=0
level_changes=0
toggle_messages=0

start_session() {
  fresh_game "debugMode=true" "music=true" "soundfx=true"
  start_game
  sessions=$((sessions + 1))
  wait_for_window && wait_for_line "register Physics"
}

# Checks a session that has ended and adds up what it did.
check_ended_session() {
  expect_status 0
  expect_stdout_line "Game Over"
  expect_no_gl_errors
  ! grep -qE 'Sanitizer|runtime error:' "$WORK/stderr" || fail "sanitizer report in session $sessions"
  level_changes=$((level_changes + $(grep -c '^Loading next level \.\.\.$' "$WORK/stdout")))
  toggle_messages=$((toggle_messages + $(grep -cE '^(enabling|disabling|showing|hiding) |^Changing Camera to: ' "$WORK/stdout")))
  cp "$WORK/stdout" "$OUTPUT_DIR/session$sessions.stdout.txt"
  cp "$WORK/stderr" "$OUTPUT_DIR/session$sessions.stderr.txt"
}

# One random input: mostly mouse motion and walking, now and then a toggle, rarely Enter.
random_input() {
  local roll=$((RANDOM % 100))
  if ((roll < 35)); then
    xdotool mousemove_relative -- $((RANDOM % 201 - 100)) $((RANDOM % 121 - 60)) 2>/dev/null
  elif ((roll < 65)); then
    local key=${WALKING_KEYS[RANDOM % ${#WALKING_KEYS[@]}]}
    key_down "$key"
    sleep "0.$((RANDOM % 9 + 1))"
    key_up "$key"
  elif ((roll < 99)); then
    press "${TAPPED_KEYS[RANDOM % ${#TAPPED_KEYS[@]}]}"
  else
    press Return
  fi
  sleep "0.0$((RANDOM % 9 + 1))"
}

if start_session; then
  deadline=$((SECONDS + SOAK_SECONDS))
  next_sample=$SECONDS
  while ((SECONDS < deadline && failures == 0)); do
    if ((SECONDS >= next_sample)); then
      # Resident memory every 10 s, for reading a long run: seconds, session, kB.
      echo "$SECONDS $sessions $(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null)" >> "$OUTPUT_DIR/rss.txt"
      next_sample=$((SECONDS + 10))
    fi
    random_input
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait_for_exit 1
      check_ended_session
      grep -qxF "Congratulations, you have finished the game..." "$WORK/stdout" ||
        fail "session $sessions stopped without finishing the game: $(tail -n 3 "$WORK/stderr")"
      ((failures == 0)) && { start_session || break; }
    fi
  done
  if [[ -n "$GAME_PID" ]]; then
    rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null)
    press Escape
    wait_for_exit 30
    check_ended_session
  fi
  # The stream must have reached the game, or nothing was soaked.
  ((toggle_messages > 0)) || fail "no key of the stream reached the game"
  echo "soak: ${SOAK_SECONDS}s, seed $SOAK_SEED, $sessions session(s), $level_changes level change(s)," \
    "$toggle_messages toggle message(s), last session ${rss_kb:-?} kB resident before Escape"
fi

finish
