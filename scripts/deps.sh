#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested; quiet when none is missing.
set -euo pipefail
paquets=(build-essential cmake pkg-config qt6-base-dev qt6-multimedia-dev libqt6multimedia6
  libcurl4-openssl-dev zlib1g-dev libxcb-randr0-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  xserver-xorg-core xserver-xorg-video-dummy
  openbox xdotool imagemagick x11-utils x11-xkb-utils)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "Paquets manquants : ${manquants[*]}" >&2
    echo "Installez-les en root (sudo $0), puis relancez." >&2
    exit 1
  fi
  echo "Installation de : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi
