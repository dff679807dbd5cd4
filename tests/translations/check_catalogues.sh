#!/usr/bin/env bash
# The translations are whole: po/corvalen.pot holds every window text the sources mark, each
# po/<language>.po translates every one of them (nothing untranslated, nothing fuzzy, formats that
# match the English), and each translation uses only characters the text drawer's glyph atlas holds
# (render/GlyphAtlas.cpp: printable ASCII, Latin-1 and a few punctuation and minus marks).
# Usage: bash check_catalogues.sh <source folder>
set -uo pipefail

SOURCE_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$SOURCE_DIR/scripts/write-pot.sh" "$WORK/fresh.pot" || fail "xgettext could not read the sources"
msgcmp --use-untranslated "$SOURCE_DIR/po/corvalen.pot" "$WORK/fresh.pot" > "$WORK/pot.log" 2>&1 ||
  fail "po/corvalen.pot lacks texts the sources mark (make pot): $(cat "$WORK/pot.log")"

shopt -s nullglob
catalogues=("$SOURCE_DIR"/po/*.po)
((${#catalogues[@]} > 0)) || fail "no po/*.po"
for po in "${catalogues[@]}"; do
  language=$(basename "$po" .po)
  if ! msgfmt --check --statistics -o /dev/null "$po" > "$WORK/$language.log" 2>&1; then
    fail "$language: msgfmt --check: $(cat "$WORK/$language.log")"
  fi
  # Merged with the sources' texts, a text the catalogue lacks shows as untranslated.
  msgmerge --quiet --no-fuzzy-matching -o "$WORK/$language.po" "$po" "$WORK/fresh.pot" ||
    fail "$language: msgmerge failed"
  statistics=$(msgfmt --statistics -o /dev/null "$WORK/$language.po" 2>&1)
  echo "$language: $statistics"
  [[ "$statistics" == *untranslated* || "$statistics" == *fuzzy* ]] && fail "$language is not complete: $statistics"
  # Translations only (msgstr lines and their continuations), every character one the atlas draws.
  undrawable=$(msgattrib --no-obsolete --no-wrap "$po" | sed -n '/^msgstr /,/^$/p' |
    LC_ALL=C.UTF-8 grep -nP '[^\x{20}-\x{7E}\x{A0}-\x{FF}\x{2013}\x{2014}\x{2212}\x{2018}\x{2019}\x{201C}\x{201D}\x{2022}\x{2026}\x{2190}-\x{2193}]')
  [[ -z "$undrawable" ]] || fail "$language has characters the glyph atlas lacks: $undrawable"
done

if ((failures > 0)); then
  echo "translations: $failures failure(s)"
  exit 1
fi
echo "translations: passed"
