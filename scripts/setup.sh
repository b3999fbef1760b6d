#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quick when all
# are present. Runs apt as root directly, through sudo otherwise; without
# either it stops and says what to install.
set -euo pipefail

packages=(
  cmake ninja-build
  g++-multilib
  g++-mingw-w64-i686-posix
  wine wine32:i386 libgl1:i386
  xvfb xauth x11-utils
  imagemagick
  libstb-dev
  libbenchmark-dev:i386
  googletest
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: there is no sudo here; as root, run" >&2
    dpkg --print-foreign-architectures | grep -qx i386 ||
      echo "  dpkg --add-architecture i386 && apt-get update" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
# Through env, so that sudo keeps the setting.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
