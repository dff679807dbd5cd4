# The installed game: `cmake --install` into a scratch prefix, the game started from another
# folder with a scratch HOME finds its files under the prefix, keeps the player's settings in the
# config folder and its screenshots in the data folder, and writes nothing under the prefix. Also
# validates the desktop entry and metadata, checks that the window carries the entry's class and the
# icon, that the game plays on without its font, and that the Debian package's layout (the
# executable in games/, its files in share/games/corvalen) plays as well.
source "$(dirname "$0")/lib.sh" "$1"

BUILD_DIR=$(dirname "$GAME_SOURCE")
PREFIX="$WORK/prefix"
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$ELSEWHERE"
# The prefix is made read-only below; give it back its write bits so the scratch folder can go.
trap 'chmod -R u+w "$PREFIX" 2>/dev/null; cleanup' EXIT

if ! cmake --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" 2>&1; then
  fail "cmake --install: $(cat "$WORK/install.log")"
  finish
fi

# What a desktop expects where it expects it; the build's own files stay behind.
for path in bin/corvalen share/corvalen/settings.conf share/corvalen/Shader share/corvalen/levels/station/level1.toml share/corvalen/levels/station/set.toml share/corvalen/levels/outer/set.toml share/corvalen/levels/outer/gauntlet.toml share/corvalen/Meshes \
  share/corvalen/Textures share/corvalen/sounds share/corvalen/icons/corvalen-64.png \
  share/corvalen/icons/corvalen-128.png share/applications/org.corvalen.corvalen.desktop \
  share/metainfo/org.corvalen.corvalen.metainfo.xml share/man/man6/corvalen.6.gz share/doc/corvalen/copyright \
  share/doc/corvalen/changelog.Debian.gz share/icons/hicolor/64x64/apps/org.corvalen.corvalen.png \
  share/icons/hicolor/128x128/apps/org.corvalen.corvalen.png share/icons/hicolor/256x256/apps/org.corvalen.corvalen.png \
  share/locale/de/LC_MESSAGES/corvalen.mo share/locale/fr/LC_MESSAGES/corvalen.mo; do
  [[ -e "$PREFIX/$path" ]] || fail "not installed: $path"
done
# The font is the system's; games/, share/games and lintian's overrides belong to the Debian package
# only; the translations live under share/locale alone; the icon goes by the AppStream id.
for path in share/corvalen/corvalen share/corvalen/test-output share/corvalen/fonts share/man/man6/corvalen.6 \
  games share/games share/lintian share/corvalen/locale share/icons/hicolor/64x64/apps/corvalen.png; do
  [[ ! -e "$PREFIX/$path" ]] || fail "installed by mistake: $path"
done
gzip -t "$PREFIX/share/man/man6/corvalen.6.gz" "$PREFIX/share/doc/corvalen/changelog.Debian.gz" ||
  fail "the manual page or the changelog is no gzip file"
man_warnings=$(MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man6/corvalen.6.gz" 2>&1 > /dev/null)
[[ -z "$man_warnings" ]] || fail "the manual page has warnings: $man_warnings"
size=$(identify -format '%wx%h' "$PREFIX/share/icons/hicolor/128x128/apps/org.corvalen.corvalen.png" 2>&1)
[[ "$size" == "128x128" ]] || fail "the 128 px icon is $size"
desktop-file-validate "$PREFIX/share/applications/org.corvalen.corvalen.desktop" > "$WORK/validate.log" 2>&1 ||
  fail "desktop entry: $(cat "$WORK/validate.log")"
# Pedantic findings leave the exit status 0 and are lines of their own.
appstreamcli validate --pedantic --no-net "$PREFIX/share/metainfo/org.corvalen.corvalen.metainfo.xml" > "$WORK/validate.log" 2>&1 &&
  ! grep -qE '^[EWIP]: ' "$WORK/validate.log" || fail "metainfo: $(cat "$WORK/validate.log")"
# The desktop entry's icon is installed in the theme under its name.
ICON_NAME=$(sed -n 's/^Icon=//p' "$PREFIX/share/applications/org.corvalen.corvalen.desktop")
[[ -f "$PREFIX/share/icons/hicolor/256x256/apps/$ICON_NAME.png" ]] || fail "no icon named '$ICON_NAME' in the theme"

# Every name, mode, size and checksum under the prefix. Root ignores the missing write bits, so
# the listing is what proves nothing was written there.
prefix_listing() {
  (cd "$PREFIX" && find . -printf '%p %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
chmod -R a-w "$PREFIX"
prefix_listing > "$WORK/prefix-before"

# Starts the installed game in a folder of its own with the given environment, sound through
# OpenAL Soft's silent backend so standard error holds only what the game says.
# The executable is $EXECUTABLE, the plain install's unless a test says otherwise.
EXECUTABLE="$PREFIX/bin/corvalen"
start_installed() {
  (cd "$ELSEWHERE" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME ALSOFT_DRIVERS=null "$@" "$EXECUTABLE" < /dev/null > "$WORK/stdout" 2> "$WORK/stderr") &
  GAME_PID=$!
}

# The class the desktop entry names for the game's window, and the window's WM_CLASS.
ENTRY_CLASS=$(sed -n 's/^StartupWMClass=//p' "$PREFIX/share/applications/org.corvalen.corvalen.desktop")
expect_window_identity() {
  local wm_class
  wm_class=$(xprop -id "$WINDOW_ID" WM_CLASS)
  [[ -n "$ENTRY_CLASS" && "$wm_class" == "WM_CLASS(STRING) = \"corvalen\", \"$ENTRY_CLASS\"" ]] ||
    fail "the window's $wm_class does not name the desktop entry's class '$ENTRY_CLASS'"
  xprop -id "$WINDOW_ID" _NET_WM_ICON > "$WORK/icon.txt" 2>&1
  for size in 64 128; do
    grep -qF "Icon ($size x $size):" "$WORK/icon.txt" || fail "no $size px window icon: $(head -c 200 "$WORK/icon.txt")"
  done
}

# Waits for the window, checks its size ($1) and quits with Escape.
play_and_quit() {
  if wait_for_window && wait_for_line "register Physics"; then
    local geometry
    geometry=$(xdotool getwindowgeometry "$WINDOW_ID" | sed -n 's/^ *Geometry: //p')
    [[ "$geometry" == "$1" ]] || fail "window is $geometry, expected $1"
    press Escape
    wait_for_exit 30
    expect_status 0
    expect_stdout_line "Building Scene"
    expect_stdout_line "Game Over"
    expect_no_gl_errors
  fi
}

# First start with only HOME set: the player's file is made from the shipped one.
PLAYER_SETTINGS="$WORK/home/.config/corvalen/settings.conf"
mkdir -p "$WORK/home"
start_installed HOME="$WORK/home"
wait_for_window && wait_for_line "register Physics" && expect_window_identity
press F12
wait_for_file "$WORK/home/.local/share/corvalen/screenshots/corvalen-*.png"
play_and_quit 800x600
expect_no_stdout_line "couldnt load font: DejaVu Sans"
cmp -s "$PLAYER_SETTINGS" "$PREFIX/share/corvalen/settings.conf" || fail "the player's settings were not created"
[[ ! -s "$WORK/stderr" ]] || fail "standard error: $(cat "$WORK/stderr")"

# The installed catalogues are found: LANGUAGE=de shows other words on the help panel than English.
help_panel_in() {
  start_installed HOME="$WORK/home" LANGUAGE="$1"
  if wait_for_window && wait_for_line "register Physics"; then
    sleep 4
    press F1
    sleep 1
    screenshot "help_$1"
    press Escape
    wait_for_exit 30
  fi
}
help_panel_in en
help_panel_in de
is "$(difference_percent help_de help_en 600x240+20+20)" '>' 4 || fail "the installed game's help panel is not in German"

# The player's own width and height are honoured on the next start.
sed -i -e 's/^width=.*/width=640/' -e 's/^height=.*/height=360/' "$PLAYER_SETTINGS"
start_installed HOME="$WORK/home"
play_and_quit 640x360

# A config folder that cannot be made: the shipped settings, and one line on standard error saying why.
echo "a file, not a folder" > "$WORK/blocked"
start_installed HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/blocked"
play_and_quit 800x600
[[ $(wc -l < "$WORK/stderr") == 1 ]] && grep -q "shipped settings.*$WORK/blocked" "$WORK/stderr" ||
  fail "expected one line about the blocked config folder, got: $(cat "$WORK/stderr")"

# A system without DejaVu Sans, as fontconfig sees it: the message of a missing font, and the game
# plays on.
mkdir -p "$WORK/no-fonts"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$WORK/no-fonts" "$WORK/no-fonts-cache" > "$WORK/no-fonts.conf"
start_installed HOME="$WORK/home" FONTCONFIG_FILE="$WORK/no-fonts.conf"
play_and_quit 640x360
expect_stdout_line "couldnt load font: DejaVu Sans"

# The Debian package's layout, installed as CPack installs it: the executable in games/ finds its
# files in share/games/corvalen and plays as the plain install does.
DEBIAN_PREFIX="$WORK/debian-prefix"
for component in files debian; do
  cmake --install "$BUILD_DIR" --prefix "$DEBIAN_PREFIX" --component "$component" >> "$WORK/install.log" 2>&1 ||
    fail "cmake --install --component $component: $(cat "$WORK/install.log")"
done
[[ -d "$DEBIAN_PREFIX/share/games/corvalen/Meshes" && ! -e "$DEBIAN_PREFIX/share/corvalen" ]] ||
  fail "the Debian layout's files are not in share/games/corvalen alone"
EXECUTABLE="$DEBIAN_PREFIX/games/corvalen"
start_installed HOME="$WORK/home"
play_and_quit 640x360
[[ ! -s "$WORK/stderr" ]] || fail "standard error of the Debian layout's game: $(cat "$WORK/stderr")"

prefix_listing > "$WORK/prefix-after"
diff "$WORK/prefix-before" "$WORK/prefix-after" > "$WORK/prefix.diff" || fail "the prefix changed: $(cat "$WORK/prefix.diff")"
[[ -z "$(ls -A "$ELSEWHERE")" ]] || fail "files written in the working directory: $(ls -A "$ELSEWHERE")"

finish
