#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages), configures and builds:
#   setup.sh [target...]     everything, or only the targets named
#   setup.sh --packages      only installs the packages
# Quick when everything is already in place.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format python3 git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev libcsv-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick librsvg2-bin e2fsprogs
  desktop-file-utils appstream lintian dpkg-dev fakeroot file devscripts iproute2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --packages ] && exit 0
[ -f build/build.ninja ] || cmake --preset default
cmake --build --preset default ${1:+--target "$@"}
