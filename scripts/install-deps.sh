#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test Orlith.
# Packages already installed are skipped; nothing runs when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libexpat1-dev
  fonts-dejavu-core xvfb xauth
  poppler-utils
  clang libclang-rt-14-dev
  clang-format clang-tidy
  orca python3-pyatspi at-spi2-core dbus xdotool
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
