# What software centres and desktops read: the AppStream metadata and the desktop entry as the build
# makes them (with their translations merged in) pass appstreamcli and desktop-file-validate at their
# strictest, carry the German and French texts, and the metadata's releases are dist/changelog's:
# one release for each upstream version (its entry of Debian revision 1), newest first, dated as
# that entry.
# Usage: bash check_metainfo.sh <source folder> <build folder>
set -uo pipefail

SOURCE_DIR=$(cd "$1" && pwd)
BUILD_DIR=$(cd "$2" && pwd)
METAINFO="$BUILD_DIR/dist/org.corvalen.corvalen.metainfo.xml"
DESKTOP_ENTRY="$BUILD_DIR/dist/org.corvalen.corvalen.desktop"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Pedantic findings do not change appstreamcli's exit status; each is a line of its own.
for file in "$SOURCE_DIR/dist/org.corvalen.corvalen.metainfo.xml" "$METAINFO"; do
  report=$(appstreamcli validate --pedantic --no-net "$file" 2>&1)
  status=$?
  echo "appstreamcli validate --pedantic ${file#"$SOURCE_DIR/"}: $report"
  [[ $status == 0 && "$report" != *[EWIP]:* ]] || fail "appstreamcli on $file: $report"
done
report=$(desktop-file-validate "$DESKTOP_ENTRY" 2>&1)
[[ $? == 0 && -z "$report" ]] || fail "desktop-file-validate: $report"

for language in de fr; do
  [[ $(xmllint --xpath "count(//description/p[@xml:lang='$language'])" "$METAINFO") == 3 ]] ||
    fail "the description has no three paragraphs in $language"
  grep -q "^Comment\[$language\]=" "$DESKTOP_ENTRY" || fail "the desktop entry has no $language comment"
done
[[ $(xmllint --xpath "string(/component/id)" "$METAINFO") == org.corvalen.corvalen ]] || fail "the id is not org.corvalen.corvalen"
[[ $(xmllint --xpath "string(//replaces/id)" "$METAINFO") == org.corvalen.Corvalen ]] ||
  fail "the old id org.corvalen.Corvalen is not replaced"
xmllint --xpath "//supports/control[text()='gamepad']" "$METAINFO" > /dev/null 2>&1 || fail "the gamepad is not a supported control"

# "<version> <date>" a line, newest first, from both sides.
changelog_releases=$(dpkg-parsechangelog -l "$SOURCE_DIR/dist/changelog" --all --format rfc822 |
  awk -F': ' '/^Version: / { version = $2 } /^Date: / { print version "\t" $2 }' |
  while IFS=$'\t' read -r version date; do
    [[ "$version" == *-1 ]] && echo "${version%-1} $(date -u -d "$date" +%F)"
  done)
metainfo_releases=$(grep -o '<release [^>]*>' "$SOURCE_DIR/dist/org.corvalen.corvalen.metainfo.xml" |
  sed -n 's/^<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p')
echo "dist/changelog's releases: $changelog_releases"
[[ -n "$changelog_releases" ]] || fail "no release in dist/changelog"
[[ "$metainfo_releases" == "$changelog_releases" ]] ||
  fail "the metadata's releases ($metainfo_releases) are not dist/changelog's ($changelog_releases)"
# The built file holds the same releases.
built_releases=$(xmllint --xpath 'count(//releases/release)' "$METAINFO")
[[ "$built_releases" == $(wc -l <<< "$changelog_releases") ]] || fail "the built metadata has $built_releases releases"

if ((failures > 0)); then
  echo "metainfo: $failures failure(s)"
  exit 1
fi
echo "metainfo: passed"
