#!/usr/bin/env bash
# The one set-up, for Debian or Ubuntu, as root or with sudo.
#
#   bash scripts/setup.sh     installs what the build and the tests need when
#                             it is missing: g++, CMake 3.25 or later, make,
#                             GoogleTest and nlohmann/json (the language
#                             server's JSON)
#   source scripts/setup.sh   defines installa and pacchetti_base and
#                             installs nothing; the other scripts then call
#                             installa "${pacchetti_base[@]}" PKG... for
#                             their own packages
#
# installa [APT_OPTION...] PKG...
#   installs, in one apt-get call, those of PKG... that dpkg does not list as
#   installed (mancanti PKG... prints them); apt-get update runs first, once
#   in a process, and only when something is missing. Arguments that start
#   with "-" go to apt-get install (e.g. --no-install-recommends).

# What the build and the tests need (nodejs: the tests of the route viewer's script).
pacchetti_base=(g++ cmake make libgtest-dev googletest nlohmann-json3-dev nodejs)

# mancanti PKG...: prints, one a line, those of PKG... that are not installed.
mancanti() {
  local pkg
  for pkg in "$@"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" = installed ] || echo "$pkg"
  done
}

apt_aggiornato=0
installa() {
  local arg options=() packages=() missing=() sudo=()
  for arg in "$@"; do
    case "$arg" in
      -*) options+=("$arg") ;;
      *) packages+=("$arg") ;;
    esac
  done
  mapfile -t missing < <(mancanti "${packages[@]}")
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  if [ $apt_aggiornato -eq 0 ]; then
    "${sudo[@]}" apt-get update -qq </dev/null || return 1
    apt_aggiornato=1
  fi
  # Through env, so that the variable survives sudo's cleaned environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq "${options[@]}" "${missing[@]}" </dev/null >/dev/null
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  installa "${pacchetti_base[@]}"
fi
