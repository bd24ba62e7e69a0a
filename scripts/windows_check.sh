#!/usr/bin/env bash
# Cross-builds the Windows program, runs it under Wine on a virtual display in
# a fresh folder that holds only the program, runs the Linux program the same
# way in another fresh folder, and checks that the two folders then hold the
# same files, byte for byte. Then it measures the progress window on a
# screenshot (scripts/windows_screenshot.sh --check).
#
#   bash scripts/windows_check.sh
#
# Installs what it needs when missing (Debian, as root or with sudo): the
# mingw-w64 cross compiler, Wine, Xvfb. The Linux program comes from
# build/default (configured and built when needed), or from the build folder
# named by LINUX_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

die() {
  echo "windows_check: FAIL: $*" >&2
  exit 1
}

bash scripts/windows_setup.sh

echo "windows_check: cross-building the Windows program (build/windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows --target compila_scenario >/dev/null
exe=$root/build/windows/compila_scenario.exe
[ -f "$exe" ] || die "no $exe after the build"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll) ;;
    *) die "compila_scenario.exe needs $dll, which Windows does not ship" ;;
  esac
done
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" ||
  die "compila_scenario.exe is not a GUI-subsystem program"

linux_dir=${LINUX_BUILD_DIR:-$root/build/default}
echo "windows_check: building the Linux program ($linux_dir)"
if [ ! -f "$linux_dir/CMakeCache.txt" ]; then
  if [ "$linux_dir" = "$root/build/default" ]; then
    cmake --preset default >/dev/null
  else
    cmake -S "$root" -B "$linux_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
fi
cmake --build "$linux_dir" --target compila_scenario -j 8 >/dev/null
elf=$linux_dir/compila_scenario
[ -x "$elf" ] || die "no $elf after the build"

work=$(mktemp -d)
nome=windows_check
# shellcheck source=scripts/wine_prefix.sh
source scripts/wine_prefix.sh
mkdir "$work/windows" "$work/linux"
cp "$exe" "$work/windows/"
cp "$elf" "$work/linux/"


# Both programs are started from another folder: each must work in the folder
# that holds it. The Linux program runs first: a run that ends with a message
# would leave the Windows program waiting for its OK.
echo "windows_check: running the Linux program"
status=0
(cd "$work" && "$work/linux/compila_scenario" </dev/null >"$work/linux.log" 2>&1) || status=$?
[ $status -eq 0 ] ||
  die "the Linux program ended with status $status (the Windows one would wait on a message box): $(cat "$work/linux.log")"
echo "windows_check: running compila_scenario.exe under Wine"
status=0
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  wine "$work/windows/compila_scenario.exe" </dev/null >"$work/wine.log" 2>&1) || status=$?
wine_wait
if [ $status -eq 124 ]; then
  die "compila_scenario.exe did not end within 120 s (a message box waiting for OK?)"
fi
[ $status -eq 0 ] || die "compila_scenario.exe ended with status $status: $(tail -5 "$work/wine.log")"

listing() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | grep -v -x "$2" | LC_ALL=C sort); }
windows_files=$(listing "$work/windows" compila_scenario.exe)
linux_files=$(listing "$work/linux" compila_scenario)
[ -n "$linux_files" ] || die "the Linux program left no file"
if [ "$windows_files" != "$linux_files" ]; then
  echo "files left by the Windows program (<) and by the Linux program (>):" >&2
  diff <(echo "$windows_files") <(echo "$linux_files") >&2 || true
  die "the two programs left different files"
fi
different=0
while IFS= read -r name; do
  if ! cmp -s "$work/windows/$name" "$work/linux/$name"; then
    echo "differs: $name ($(cmp "$work/windows/$name" "$work/linux/$name" 2>&1 | head -1))" >&2
    different=$((different + 1))
  fi
done <<<"$linux_files"
[ $different -eq 0 ] || die "$different of the files differ between the two programs"
echo "windows_check: the same $(echo "$linux_files" | wc -l) files, byte for byte:" $linux_files

bash scripts/windows_screenshot.sh --check "$root/build/windows/screenshots"
echo "windows_check: passed"
