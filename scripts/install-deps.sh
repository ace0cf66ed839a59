#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian machine lacks to build, run and test Orlith.
# Packages already installed are skipped; nothing runs when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libexpat1-dev libsqlite3-dev sqlite3
  libenchant-2-dev hunspell-en-us hunspell-de-de
  fonts-dejavu-core xvfb xauth
  poppler-utils cmark
  libcups2-dev cups-daemon cups-client printer-driver-cups-pdf locales
  xdg-utils
  qt6-l10n-tools qt6-translations-l10n
  clang libclang-rt-14-dev
  clang-format clang-tidy
  dpkg-dev appstream desktop-file-utils bash-completion man-db
  orca python3-pyatspi at-spi2-core dbus xdotool
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

# A locale with a decimal comma, for the tests that numbers ignore the user's locale.
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
  fi
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
ensure_comma_locale
