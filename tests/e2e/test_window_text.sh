# Words in the window, as a player sees them: the level card at the start that fades away, F1's
# help panel, the use hint in front of the first door and the end card that holds the game open for
# about three seconds before it ends as before. Screenshots land in test-output/test_window_text/.
source "$(dirname "$0")/lib.sh" "$1"

# Percentage of pixels in a region WxH+X+Y of a screenshot that have the colour of a text: the
# hint's pale yellow, or the near white of the others (brighter than any lit wall or door).
coloured_percent() {
  local test
  case "$3" in
    hint) test='r > 0.85 && g > 0.75 && b > 0.4 && b < 0.7 && r - b > 0.25' ;;
    white) test='r > 0.92 && g > 0.92 && b > 0.92' ;;
  esac
  convert "$OUTPUT_DIR/$1.png" -crop "$2" +repage -fx "($test) ? 1 : 0" -format '%[fx:mean*100]' info:
}

fresh_game "debugMode=true" "music=false" "soundfx=false"
start_game
if wait_for_window && wait_for_line "register Physics"; then
  sleep 0.5
  screenshot level_card
  # The card's white words sit above the centre (the player is still settling onto the floor, so
  # the scene around it moves).
  is "$(coloured_percent level_card 300x80+250+110 white)" '>' 3 || fail "no level card above the centre"
  sleep 3.5
  screenshot no_text
  is "$(coloured_percent no_text 300x80+250+110 white)" '<' 0.5 || fail "the level card did not fade out"

  press F1
  sleep 1
  screenshot help
  is "$(difference_percent help no_text 600x240+20+20)" '>' 10 || fail "no help panel at the top left"
  is "$(coloured_percent help 600x240+20+20 white)" '>' 0.8 || fail "no words on the help panel"
  is "$(difference_percent help no_text 500x150+250+420)" '<' 1 || fail "the help changed the picture below it"
  press F1
  wait_for_line "hiding Help"

  # Up against the first door, well within the use ray's reach: the hint shows below the centre.
  key_down w
  sleep 1.5
  key_up w
  sleep 1
  screenshot use_hint
  is "$(coloured_percent use_hint 300x60+250+340 hint)" '>' 3 || fail "no use hint below the centre"

  press Return
  wait_for_line "Loading next level ..."
  press Return
  wait_for_line "Congratulations, you have finished the game..."
  sleep 1
  screenshot end_card
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its end card had shown"
  is "$(brightness end_card 500x80+150+230)" '>' 0.04 || fail "no congratulation in the middle of the picture"
  is "$(brightness end_card 800x150+0+450)" '<' 0.01 || fail "the end card is not alone on a cleared picture"
  wait_for_exit 10
  expect_status 0
  expected_end=$(printf '%s\n' "Congratulations, you have finished the game..." "Game Over" "deleting scene" \
    "deleting corridor" "deleting airfan" "deleting airstationInteract" "deleting Meshes")
  [[ "$(tail -n 7 "$WORK/stdout")" == "$expected_end" ]] || fail "end lines: $(tail -n 7 "$WORK/stdout")"
  expect_no_gl_errors
fi

finish
