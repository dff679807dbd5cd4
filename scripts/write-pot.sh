#!/usr/bin/env bash
# Writes the translations' template: every window text the sources mark with translated(),
# translatable() or translatedIn(), then the desktop entry's and the AppStream metadata's texts
# (dist/, merged back by msgfmt at build time), to po/corvalen.pot or to the file given.
# Usage: scripts/write-pot.sh [output]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-po/corvalen.pot}
version=$(sed -n 's/^project(Corvalen VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xargs xgettext --language=C++ --from-code=UTF-8 --keyword=translated --keyword=translatable \
    --keyword=translatedIn:1c,2 --flag=filledIn:1:c-format --add-comments=Translators: \
    --package-name=Corvalen --package-version="$version" --msgid-bugs-address=corvalen@example.org \
    --sort-by-file -o "$output"
xgettext --join-existing --from-code=UTF-8 --add-comments=Translators: \
  --package-name=Corvalen --package-version="$version" --msgid-bugs-address=corvalen@example.org \
  --sort-by-file -o "$output" dist/org.corvalen.corvalen.desktop dist/org.corvalen.corvalen.metainfo.xml
