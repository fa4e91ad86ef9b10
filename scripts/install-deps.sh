#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need (only those missing).
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache pkg-config
  qt6-base-dev libx11-dev libxerces-c-dev libboost-dev
  libhunspell-dev libmythes-dev hunspell-en-us mythes-en-us
  fonts-liberation2 fontconfig poppler-utils desktop-file-utils shared-mime-info libxml2-utils
  # Fonts of every kind a writer can pick, which printing is tested with: CFF OpenType
  # (the URW base 35), a TrueType collection, a family without a Bold face.
  fonts-urw-base35 fonts-wqy-microhei fonts-noto-mono
  xvfb xdotool openbox
  # Another X client reading the clipboard, as the benchmark's frame step does after a cut.
  xclip
  libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer-nogui
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
