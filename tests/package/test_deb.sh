# The Debian package as `make package` builds it: CPack writes the .deb into a scratch folder, it
# holds what Debian expects of a game (the executable in /usr/games, the manual page and changelog
# compressed, the system's font as a dependency instead of a copy), and lintian reports no error
# and no warning.
# Usage: bash test_deb.sh <build folder>
set -uo pipefail

BUILD_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK" > "$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "package_deb: cpack failed"
  exit 1
fi
debs=("$WORK"/corvalen_*.deb)
if [[ ${#debs[@]} != 1 || ! -f "${debs[0]}" ]]; then
  echo "package_deb: expected one corvalen_*.deb, found: $(ls "$WORK")"
  exit 1
fi
DEB=${debs[0]}

version=$(dpkg-deb -f "$DEB" Version)
[[ "$(basename "$DEB")" == "corvalen_${version}_amd64.deb" ]] || fail "file name $(basename "$DEB") for version $version"
depends=$(dpkg-deb -f "$DEB" Depends)
[[ ", $depends," == *", fonts-dejavu-core,"* ]] || fail "Depends lacks fonts-dejavu-core: $depends"
[[ "$(dpkg-deb -f "$DEB" Section)" == games ]] || fail "section $(dpkg-deb -f "$DEB" Section)"

dpkg-deb -c "$DEB" | awk '{ print $NF }' > "$WORK/contents"
for path in ./usr/games/corvalen ./usr/share/man/man6/corvalen.6.gz ./usr/share/doc/corvalen/changelog.Debian.gz \
  ./usr/share/doc/corvalen/copyright ./usr/share/corvalen/settings.conf ./usr/share/corvalen/icons/corvalen-64.png \
  ./usr/share/applications/org.corvalen.Corvalen.desktop ./usr/share/locale/de/LC_MESSAGES/corvalen.mo \
  ./usr/share/locale/fr/LC_MESSAGES/corvalen.mo; do
  grep -qxF "$path" "$WORK/contents" || fail "not in the package: $path"
done
stray=$(grep -E '^\./usr/bin/|/fonts/|\.(ttf|otf)$' "$WORK/contents")
[[ -z "$stray" ]] || fail "in the package by mistake: $stray"

# The newest changelog entry is the package's version.
mkdir "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
newest=$(zcat "$WORK/unpacked/usr/share/doc/corvalen/changelog.Debian.gz" | head -n 1)
[[ "$newest" == "corvalen ($version) "* ]] || fail "the changelog's newest entry is '$newest', the package $version"

# lintian says on standard error that it would rather not run as root; its findings go to standard output.
lintian --show-overrides "$DEB" > "$WORK/lintian.txt" 2> "$WORK/lintian-stderr.txt"
echo "lintian $(basename "$DEB"):"
cat "$WORK/lintian.txt"
grep -E '^[EW]: ' "$WORK/lintian.txt" > /dev/null && fail "lintian reports errors or warnings"
grep -vxF 'running with root privileges is not recommended!' "$WORK/lintian-stderr.txt" &&
  fail "lintian wrote to standard error"

if ((failures > 0)); then
  echo "package_deb: $failures failure(s)"
  exit 1
fi
echo "package_deb: passed"
