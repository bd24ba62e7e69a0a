#!/usr/bin/env bash
# Installs what the Windows scripts need, when it is missing (Debian, as root
# or with sudo): the mingw-w64 cross compiler, Wine with its fonts, Xvfb, and
# for the screenshots ImageMagick, Liberation fonts and Python 3; then the
# native build's own set-up.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64)
[ -x /usr/lib/wine/wine64 ] || missing+=(wine64)
command -v wine >/dev/null 2>&1 || missing+=(wine)
[ -f /usr/share/wine/fonts/sserife.fon ] || missing+=(fonts-wine)
[ -f /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf ] || missing+=(fonts-liberation)
command -v xvfb-run >/dev/null 2>&1 || missing+=(xvfb)
command -v xauth >/dev/null 2>&1 || missing+=(xauth)
{ [ -x /usr/bin/import ] && [ -x /usr/bin/convert ]; } || missing+=(imagemagick)
command -v python3 >/dev/null 2>&1 || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "windows_setup: installing ${missing[*]}"
  $sudo apt-get update -qq </dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 \
    libxfixes3 </dev/null >/dev/null
fi
bash scripts/setup.sh
