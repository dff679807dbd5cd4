# The Debian package as `make package` builds it: CPack writes the .deb into a scratch folder, it
# holds what Debian expects of a game (the executable in /usr/games, its files in
# /usr/share/games/corvalen, the manual page and changelog compressed, the system's font as a
# dependency instead of a copy), its executable is hardened as Debian builds packages (the checks
# of devscripts' hardening-check, made with readelf) and stripped, and lintian at its strictest
# reports nothing but what the overrides file gives a reason for.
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
  ./usr/share/doc/corvalen/copyright ./usr/share/games/corvalen/settings.conf \
  ./usr/share/games/corvalen/levels/station/level1.toml ./usr/share/games/corvalen/levels/station/set.toml ./usr/share/games/corvalen/levels/outer/set.toml ./usr/share/games/corvalen/icons/corvalen-64.png \
  ./usr/share/applications/org.corvalen.corvalen.desktop ./usr/share/metainfo/org.corvalen.corvalen.metainfo.xml \
  ./usr/share/icons/hicolor/128x128/apps/org.corvalen.corvalen.png ./usr/share/locale/de/LC_MESSAGES/corvalen.mo \
  ./usr/share/locale/fr/LC_MESSAGES/corvalen.mo; do
  grep -qxF "$path" "$WORK/contents" || fail "not in the package: $path"
done
stray=$(grep -E '^\./usr/bin/|^\./usr/share/corvalen/|/apps/corvalen\.png$|/fonts/|\.(ttf|otf)$' "$WORK/contents")
[[ -z "$stray" ]] || fail "in the package by mistake: $stray"

# The newest changelog entry is the package's version.
mkdir "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
newest=$(zcat "$WORK/unpacked/usr/share/doc/corvalen/changelog.Debian.gz" | head -n 1)
[[ "$newest" == "corvalen ($version) "* ]] || fail "the changelog's newest entry is '$newest', the package $version"

# The executable as hardening-check sees it: a position-independent executable, the stack protector
# and fortified functions in use, read-only relocations bound at start; and no debugging
# information or compiler notes left in it.
GAME="$WORK/unpacked/usr/games/corvalen"
# The sanitizer build (make asan) goes without fortified functions, which would hide calls from
# AddressSanitizer (cmake/Hardening.cmake); the other checks hold there too.
sanitized=false
grep -qx 'CORVALEN_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" && sanitized=true
readelf -hW "$GAME" | grep -qE '^ +Type: +DYN ' || fail "the executable is not position-independent"
readelf -lW "$GAME" | grep -qE '^ +INTERP ' || fail "the executable has no program interpreter"
readelf --dyn-syms -W "$GAME" > "$WORK/symbols.txt"
grep -qE ' UND __stack_chk_fail(@|$)' "$WORK/symbols.txt" || fail "the executable is built without the stack protector"
$sanitized || grep -qE ' UND __[a-z0-9_]+_chk(@|$)' "$WORK/symbols.txt" || fail "the executable calls no fortified function"
readelf -lW "$GAME" | grep -qE '^ +GNU_RELRO ' || fail "the executable has no read-only relocations"
readelf -dW "$GAME" | grep -qE '\((FLAGS|FLAGS_1)\) +.*\b(BIND_NOW|NOW)\b' || fail "the executable does not bind at start"
sections=$(readelf -SW "$GAME" | grep -oE ' \.(comment|debug_[a-z_]+|symtab) ' | tr -d ' ' | sort -u | tr '\n' ' ')
[[ -z "$sections" ]] || fail "the executable keeps sections it does not need: $sections"
# Debian 12's C start files (Scrt1.o, crti.o, crtn.o) carry no control-flow protection marks, so
# no executable linked on it is marked, though every object of ours is built with -fcf-protection.
if command -v hardening-check > /dev/null; then
  hardening-check --nocfprotection $($sanitized && echo --nofortify) "$GAME" || fail "hardening-check"
fi

# lintian says on standard error that it would rather not run as root; its findings go to standard
# output. Every tag of every level counts; an overridden one (O:) has its reason in the overrides.
lintian --pedantic --display-info --show-overrides "$DEB" > "$WORK/lintian.txt" 2> "$WORK/lintian-stderr.txt"
echo "lintian --pedantic -I $(basename "$DEB"):"
cat "$WORK/lintian.txt"
# The sanitizer build's instrumented executable is no package's: lintian's informational and
# pedantic notes on it (the fortified functions it goes without, the sanitizer's own strings) are
# left to the regular build.
grep -E '^[EWIPXC]: ' "$WORK/lintian.txt" |
  { if $sanitized; then grep -vE '^[IP]: corvalen: [a-z0-9-]+ .*\[usr/games/corvalen\]$'; else cat; fi; } |
  grep -q . && fail "lintian reports tags"
grep -vxF 'running with root privileges is not recommended!' "$WORK/lintian-stderr.txt" &&
  fail "lintian wrote to standard error"

if ((failures > 0)); then
  echo "package_deb: $failures failure(s)"
  exit 1
fi
echo "package_deb: passed"
