#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking Corvalen need.
# Only what is missing is installed, so running it again is cheap and changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format-16
  libglfw3-dev libglew-dev libglm-dev libbullet-dev libassimp-dev libdevil-dev libpng-dev
  libopenal-dev libvorbis-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libx11-dev libgtest-dev libgmock-dev
  libbenchmark-dev libtomlplusplus-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libgl1-mesa-dri libegl1 sox gnuplot-nox
  dpkg-dev file fakeroot desktop-file-utils appstream libxml2-utils lintian man-db gettext
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
