# Words in the window, as a player sees them: the level card at the start that fades away, F1's
# help panel, F12's screenshot and the two seconds its notice shows, the use hint in front of the
# first door and the end card with the levels' times that holds the game open for about three
# seconds before it ends as before; then the help panel and the end card again with LANGUAGE=de,
# in German. Screenshots land in test-output/test_window_text/.
source "$(dirname "$0")/lib.sh" "$1"

# Percentage of pixels in a region WxH+X+Y of a screenshot that have the colour of a text: the
# pale yellow of the hint and of news such as a saved screenshot, or the near white of the others
# (brighter than any lit wall or door).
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

  # F12 saves the picture into screenshots/ in the game folder and says so at the top for two seconds.
  press F12
  wait_for_file "$WORK/game/screenshots/corvalen-*.png"
  # The file worker renames the file into place a frame or more before the window says so.
  for ((try = 0; try < 20; ++try)); do
    screenshot notice
    is "$(coloured_percent notice 700x60+50+20 hint)" '>' 1 && break
    sleep 0.1
  done
  shots=("$WORK/game/screenshots"/*)
  if [[ ${#shots[@]} == 1 && "${shots[0]}" =~ /corvalen-[0-9]{4}(-[0-9]{2}){2}_[0-9]{2}(-[0-9]{2}){2}\.png$ ]]; then
    cp "${shots[0]}" "$OUTPUT_DIR/f12.png"
    [[ "$(identify -format '%m %wx%h' "${shots[0]}" 2>&1)" == "PNG 800x600" ]] ||
      fail "the screenshot is no 800x600 PNG: $(identify "${shots[0]}" 2>&1)"
    is "$(brightness f12 800x600+0+0)" '>' 0.02 || fail "the screenshot is black"
  else
    fail "expected one screenshot in the game folder, found: $(ls -A "$WORK/game/screenshots" 2>&1)"
  fi
  is "$(coloured_percent notice 700x60+50+20 hint)" '>' 1 || fail "no notice at the top"
  sleep 2.5
  screenshot notice_gone
  is "$(coloured_percent notice_gone 700x60+50+20 hint)" '<' 0.1 || fail "the notice stayed"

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
  is "$(brightness end_card 500x90+150+415)" '>' 0.02 || fail "no times under the congratulation"
  is "$(brightness end_card 800x80+0+520)" '<' 0.01 || fail "the end card is not alone on a cleared picture"
  wait_for_exit 10
  expect_status 0
  expected_end=$(printf '%s\n' "Congratulations, you have finished the game..." "Game Over" "deleting scene" \
    "deleting corridor" "deleting airfan" "deleting airstationInteract" "deleting Meshes")
  [[ "$(tail -n 7 "$WORK/stdout")" == "$expected_end" ]] || fail "end lines: $(tail -n 7 "$WORK/stdout")"
  expect_no_gl_errors
fi

# LANGUAGE alone chooses German, from the catalogues in the game folder: the same moments as above
# show other words in the same places.
LANGUAGE=de start_game
if wait_for_window && wait_for_line "register Physics"; then
  sleep 5
  press F1
  sleep 1
  screenshot help_de
  is "$(coloured_percent help_de 600x240+20+20 white)" '>' 0.8 || fail "no words on the German help panel"
  is "$(difference_percent help_de help 600x240+20+20)" '>' 4 || fail "the help panel is not in German"
  press F1
  wait_for_line "hiding Help"
  press Return
  wait_for_line "Loading next level ..."
  press Return
  wait_for_line "Congratulations, you have finished the game..."
  sleep 1
  screenshot end_card_de
  is "$(brightness end_card_de 500x80+150+230)" '>' 0.04 || fail "no German congratulation in the middle"
  is "$(difference_percent end_card_de end_card 500x80+150+230)" '>' 4 || fail "the end card is not in German"
  wait_for_exit 10
  expect_status 0
fi

finish
