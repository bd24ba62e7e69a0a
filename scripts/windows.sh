#!/usr/bin/env bash
# The Windows program under Wine on a virtual display:
#
#   bash scripts/windows.sh check
#   bash scripts/windows.sh dist
#   bash scripts/windows.sh screenshot [--check] [OUT_DIR]
#
# check cross-builds the Windows program and scenario-tool.exe, checks that
# the program is a GUI-subsystem program and that neither needs a DLL which
# Windows does not ship, runs the program under Wine in a fresh folder named
# "Valle d'Aosta – prova" that holds only the program, runs the Linux program
# the same way in another fresh folder, and checks that the two folders then
# hold the same files, byte for byte. It then runs scenario-tool.exe under Wine
# and the Linux scenario-tool on the same folders, command by command (check,
# build, compile, sources, diff, dump, view, plot; paths with a drive letter
# and backslashes, folder names with blanks and accents), and compares exit
# statuses, messages and files, and reads back from a console what it shows
# for messages with accents (scripts/windows_tool.py). Then it makes the
# archive (dist) and checks that it unpacks and that its programs run, and
# takes and measures the screenshots (screenshot --check, into
# build/windows/screenshots). The Linux programs come from build/default
# (configured and built when needed), or from the build folder named by
# LINUX_BUILD_DIR.
#
# dist makes build/windows/scenario-tool-VERSION-windows.zip, for authors:
# scenario-tool.exe and compila_scenario.exe (the program with the built-in
# scenario) without debug information, docs/, the example folders of
# scenarios/, LEGGIMI.md (the README's section on writing a scenario) and the
# editor extension build/editori/*.vsix when `bash scripts/editori.sh vsix`
# has made one.
#
# screenshot shows the Windows program's progress window and takes pictures of
# it, for people to look at. OUT_DIR (default build/windows/screenshots) then
# holds
#   form1.png         the window with its title bar, as a user sees it;
#   form1_client.png  the same window without a frame: the picture is the
#                     client area alone on a black screen, so its pixels can
#                     be measured;
#   errore.png        the message box of errore (" Errore n. 1250") in front
#                     of the window.
# The pictures come from tools/window_demo.cpp, which makes the window through
# the program's own platform code (src/platform/env_windows.cpp) and sleeps.
# With --check it also measures form1_client.png at 96 dots per inch
# (scripts/windows_screenshot.py): client area 280 x 179 pixels, "Attendere"
# inside Label1 (left 64, top 64, 177 x 53 pixels), left-aligned, the height
# of a 24-point font, bold (by its strokes and its ink) and not cut off.
#
# Wine ships "MS Sans Serif" as a bitmap font only up to 12 points and would
# draw Label1's 24-point text with whatever outline font fontconfig offers;
# the screenshots' Wine folder maps the name to Liberation Sans, the closest
# freely available face, so that the picture is the same on every machine.
#
# Installs what it needs when it is missing (scripts/setup.sh): the mingw-w64
# cross compiler, Wine with its fonts, Xvfb, ImageMagick, Liberation fonts,
# Python 3 and the native build's own packages.
#
# Exit status: 0 when everything passed, 1 when a check failed, 64 for wrong
# arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

nome=windows
die() {
  echo "$nome: FAIL: $*" >&2
  exit 1
}
uso() {
  echo "usage: bash scripts/windows.sh check | dist | screenshot [--check] [OUT_DIR]" >&2
  exit 64
}
aiuto() {
  sed -n '2,57p' "$0"
  exit 0
}

prepara() {
  # shellcheck source=scripts/setup.sh
  source scripts/setup.sh
  installa --no-install-recommends g++-mingw-w64-x86-64 wine64 wine fonts-wine fonts-liberation \
    xvfb xauth imagemagick python3 libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 \
    libxcomposite1 libxfixes3
  installa "${pacchetti_base[@]}"
}

# The scratch folder of the current step, which holds its Wine folder.
work=""
pulisci() {
  [ -n "$work" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
  work=""
}
trap pulisci EXIT

# Waits until every Wine process of the folder has ended, ending them after a
# minute.
wine_wait() { timeout 60 wineserver -w || wineserver -k || true; }

# cartella_wine: a new scratch folder $work with a throwaway Wine folder in it,
# in place of the previous one; each step starts from a fresh Wine.
cartella_wine() {
  pulisci
  work=$(mktemp -d)
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
  echo "$nome: preparing a Wine folder in $WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 xvfb-run -a -s "-nolisten tcp" \
    wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1 ||
    die "wineboot failed: $(tail -5 "$work/wineboot.log")"
  wine_wait
}

listing() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | grep -v -x "$2" | LC_ALL=C sort); }

controlla() {
  nome="windows check"
  echo "$nome: cross-building the Windows program and the tool (build/windows)"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target compila_scenario scenario-tool leggi_console >/dev/null
  local exe=$root/build/windows/compila_scenario.exe tool=$root/build/windows/scenario-tool.exe
  [ -f "$exe" ] || die "no $exe after the build"
  [ -f "$tool" ] || die "no $tool after the build"
  dll_di_windows "$exe"
  dll_di_windows "$tool"
  grep -q '^Subsystem.*(Windows GUI)' <<<"$(x86_64-w64-mingw32-objdump -p "$exe")" ||
    die "compila_scenario.exe is not a GUI-subsystem program"
  grep -q '^Subsystem.*(Windows CUI)' <<<"$(x86_64-w64-mingw32-objdump -p "$tool")" ||
    die "scenario-tool.exe is not a console program"

  local linux_dir=${LINUX_BUILD_DIR:-$root/build/default}
  echo "$nome: building the Linux program ($linux_dir)"
  if [ ! -f "$linux_dir/CMakeCache.txt" ]; then
    if [ "$linux_dir" = "$root/build/default" ]; then
      cmake --preset default >/dev/null
    else
      cmake -S "$root" -B "$linux_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
  fi
  cmake --build "$linux_dir" --target compila_scenario scenario-tool -j 8 >/dev/null
  local elf=$linux_dir/compila_scenario
  [ -x "$elf" ] || die "no $elf after the build"

  cartella_wine
  # The program's folder has blanks and characters outside every code page
  # of Western Europe taken together (an en dash and an accent).
  local cartella="$work/Valle d'Aosta – prova"
  mkdir "$cartella" "$work/linux"
  cp "$exe" "$cartella/"
  cp "$elf" "$work/linux/"

  # Both programs are started from another folder: each must work in the
  # folder that holds it. The Linux program runs first: a run that ends with a
  # message would leave the Windows program waiting for its OK.
  echo "$nome: running the Linux program"
  local status=0
  (cd "$work" && "$work/linux/compila_scenario" </dev/null >"$work/linux.log" 2>&1) || status=$?
  [ $status -eq 0 ] ||
    die "the Linux program ended with status $status (the Windows one would wait on a message box): $(cat "$work/linux.log")"
  echo "$nome: running compila_scenario.exe under Wine"
  status=0
  (cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    wine "$cartella/compila_scenario.exe" </dev/null >"$work/wine.log" 2>&1) || status=$?
  wine_wait
  if [ $status -eq 124 ]; then
    die "compila_scenario.exe did not end within 120 s (a message box waiting for OK?)"
  fi
  [ $status -eq 0 ] || die "compila_scenario.exe ended with status $status: $(tail -5 "$work/wine.log")"

  local windows_files linux_files
  windows_files=$(listing "$cartella" compila_scenario.exe)
  linux_files=$(listing "$work/linux" compila_scenario)
  [ -n "$linux_files" ] || die "the Linux program left no file"
  if [ "$windows_files" != "$linux_files" ]; then
    echo "files left by the Windows program (<) and by the Linux program (>):" >&2
    diff <(echo "$windows_files") <(echo "$linux_files") >&2 || true
    die "the two programs left different files"
  fi
  local different=0 name
  while IFS= read -r name; do
    if ! cmp -s "$cartella/$name" "$work/linux/$name"; then
      echo "differs: $name ($(cmp "$cartella/$name" "$work/linux/$name" 2>&1 | head -1))" >&2
      different=$((different + 1))
    fi
  done <<<"$linux_files"
  [ $different -eq 0 ] || die "$different of the files differ between the two programs"
  # shellcheck disable=SC2086
  echo "$nome: the same $(echo "$linux_files" | wc -l) files, byte for byte:" $linux_files

  controlla_tool "$tool" "$linux_dir/scenario-tool"
  distribuzione
  controlla_archivio "$linux_dir/compila_scenario"
  schermate 1 "$root/build/windows/screenshots"
  echo "windows check: passed"
}

# dll_di_windows EXE: fails unless EXE needs only DLLs that Windows ships.
dll_di_windows() {
  local imports dll
  imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
  for dll in $imports; do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
      *) die "$(basename "$1") needs $dll, which Windows does not ship" ;;
    esac
  done
}

# controlla_tool TOOL_EXE LINUX_TOOL: the tool under Wine against the Linux
# one, command by command, on drive S: (scripts/windows_tool.py).
controlla_tool() {
  nome="windows check"
  cartella_wine
  mkdir "$work/tool"
  ln -s "$work/tool/windows" "$WINEPREFIX/dosdevices/s:"
  cp "$root/build/windows/leggi_console.exe" "$work/leggi_console.exe"
  echo "$nome: scenario-tool.exe under Wine against the Linux scenario-tool"
  local status=0
  timeout 900 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    python3 "$root/scripts/windows_tool.py" "$2" "$1" "$work/tool" S "$work/leggi_console.exe" \
    </dev/null >"$work/tool.log" 2>&1 || status=$?
  grep -v ': same: ' "$work/tool.log" || true
  [ $status -eq 0 ] || die "scenario-tool.exe does not do what the Linux tool does (status $status)"
}

# The archive's name and the folder inside it.
versione() { sed -n 's/^project(compila_scenario VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"; }
archivio() { echo "$root/build/windows/scenario-tool-$(versione)-windows.zip"; }

# The README's section on writing a scenario, up to the next section.
sezione_autori() {
  awk '/^## Writing a scenario/ { dentro = 1 } dentro && /^## / && !/^## Writing a scenario/ { exit } dentro' \
    "$root/README.md"
}

distribuzione() {
  nome="windows dist"
  echo "$nome: cross-building the programs (build/windows)"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target compila_scenario scenario-tool >/dev/null
  local zip radice dentro
  zip=$(archivio)
  radice=$(mktemp -d)
  dentro="scenario-tool-$(versione)-windows"
  mkdir "$radice/$dentro"
  local programma
  for programma in scenario-tool compila_scenario; do
    x86_64-w64-mingw32-strip --strip-all -o "$radice/$dentro/$programma.exe" \
      "$root/build/windows/$programma.exe"
  done
  cp -r "$root/docs" "$radice/$dentro/docs"
  mkdir "$radice/$dentro/scenarios"
  for programma in "$root"/scenarios/*/; do
    cp -r "$programma" "$radice/$dentro/scenarios/"
  done
  sezione_autori >"$radice/$dentro/LEGGIMI.md"
  [ -s "$radice/$dentro/LEGGIMI.md" ] || die "no section on writing a scenario in README.md"
  local vsix estensione=""
  for vsix in "$root"/build/editori/*.vsix; do
    [ -f "$vsix" ] || continue
    cp "$vsix" "$radice/$dentro/"
    estensione=" and $(basename "$vsix")"
  done
  rm -f "$zip"
  (cd "$radice" && cmake -E tar cf "$zip" --format=zip "$dentro")
  rm -rf "$radice"
  echo "$nome: $zip, $(stat -c %s "$zip") bytes: the two programs without debug information," \
    "docs/, scenarios/, LEGGIMI.md$estensione"
}

# controlla_archivio LINUX_PROGRAM: unpacks the archive into a folder with
# blanks and accents and runs its programs under Wine.
controlla_archivio() {
  nome="windows dist check"
  cartella_wine
  local zip dentro cartella
  zip=$(archivio)
  dentro="scenario-tool-$(versione)-windows"
  cartella="$work/Valle d'Aosta – prova"
  mkdir "$cartella"
  (cd "$cartella" && cmake -E tar xf "$zip") || die "$zip does not unpack"
  cartella="$cartella/$dentro"
  local file
  for file in scenario-tool.exe compila_scenario.exe LEGGIMI.md docs/descrizioni.md; do
    [ -s "$cartella/$file" ] || die "the archive has no $file"
  done
  if x86_64-w64-mingw32-objdump -h "$cartella/scenario-tool.exe" "$cartella/compila_scenario.exe" |
    grep -q '\.debug'; then
    die "the archive's programs carry debug information"
  fi
  local status=0
  (cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    wine "$cartella/compila_scenario.exe" </dev/null >"$work/dist.log" 2>&1) || status=$?
  wine_wait
  [ $status -eq 0 ] || die "the archive's compila_scenario.exe ended with status $status"
  mkdir "$work/linux"
  cp "$1" "$work/linux/"
  (cd "$work" && "$work/linux/compila_scenario" </dev/null >/dev/null 2>&1) ||
    die "the Linux program failed"
  local name
  for name in $(listing "$work/linux" compila_scenario); do
    cmp -s "$cartella/$name" "$work/linux/$name" || die "the archive's program wrote another $name"
  done
  status=0
  (cd "$cartella" && timeout 120 wine scenario-tool.exe build 'scenarios\esempio_breve' -o prova \
    </dev/null >"$work/dist.log" 2>&1) || status=$?
  [ $status -eq 0 ] || die "the archive's scenario-tool.exe build ended with status $status: $(cat "$work/dist.log")"
  local comando
  for comando in "check scenarios\\esempio_breve" "view prova" "plot prova"; do
    # shellcheck disable=SC2086
    (cd "$cartella" && timeout 120 wine scenario-tool.exe $comando </dev/null >"$work/dist.log" 2>&1) ||
      die "the archive's scenario-tool.exe $comando failed: $(cat "$work/dist.log")"
  done
  wine_wait
  echo "$nome: the archive unpacks; its programs run in $cartella"
}

# schermate CHECK OUT_DIR: the pictures, measured when CHECK is 1.
schermate() {
  local check=$1 out=$2
  nome="windows screenshot"
  echo "$nome: cross-building window_demo.exe"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target window_demo >/dev/null
  local demo=$root/build/windows/window_demo.exe
  [ -f "$demo" ] || die "no $demo after the build"

  cartella_wine
  cp "$demo" "$work/window_demo.exe"
  mkdir -p "$out"

  # One virtual screen for all the pictures: 640 x 480, 24-bit, black root.
  cat >"$work/shots.sh" <<'EOF'
set -eu
cd "$WORK"
reg() { wine reg add "$@" /f >/dev/null 2>&1; }
fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
x11='HKCU\Software\Wine\X11 Driver'
reg "$fonts" /v "MS Sans Serif" /d "Liberation Sans"
screen() { import -window root ppm:- | md5sum; }
blank=$(screen)
# shot NAME SHOWN [MESSAGE]: runs the demo (the window shown for SHOWN
# seconds, then MESSAGE in a message box) and takes the picture once the
# screen shows something and has not changed for a second and a half.
shot() {
  wine "$WORK/window_demo.exe" "$2" ${3:+"$3"} </dev/null >/dev/null 2>&1 &
  demo=$!
  last="" same=0 tries=0
  while [ $same -lt 3 ]; do
    tries=$((tries + 1))
    [ $tries -le 240 ] || { echo "the screen did not settle for $1" >&2; exit 1; }
    sleep 0.5
    now=$(screen)
    if [ "$now" != "$blank" ] && [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
  done
  import -window root "$OUT/$1.png"
  kill "$demo" 2>/dev/null || true
  wait "$demo" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
}
reg "$x11" /v Decorated /d N        # Wine draws the title bar itself
shot form1 120
shot errore 0 " Errore n. 1250"
reg "$x11" /v Decorated /d Y        # no window manager: no frame at all
shot form1_client 120
EOF
  echo "$nome: taking the pictures"
  WORK=$work OUT=$out timeout 300 xvfb-run -a -s "-screen 0 640x480x24 -br -nolisten tcp" \
    bash "$work/shots.sh" </dev/null || die "the pictures could not be taken"
  local name
  for name in form1 errore form1_client; do
    [ -s "$out/$name.png" ] || die "no $out/$name.png"
  done
  echo "$nome: pictures in $out: form1.png errore.png form1_client.png"

  [ "$check" -eq 1 ] || return 0
  /usr/bin/convert "$out/form1_client.png" "$work/form1_client.ppm"
  python3 "$root/scripts/windows_screenshot.py" "$work/form1_client.ppm" ||
    die "the window does not look as it should (measures above)"
  echo "$nome: the window measures as it should"
}

case "${1:-}" in
  check)
    shift
    [ $# -eq 0 ] || uso
    prepara
    controlla
    ;;
  dist)
    shift
    [ $# -eq 0 ] || uso
    prepara
    distribuzione
    ;;
  screenshot)
    shift
    check=0
    out=""
    for arg in "$@"; do
      case "$arg" in
        --check) check=1 ;;
        -h | --help) aiuto ;;
        -*) echo "windows screenshot: unknown option $arg" >&2; exit 64 ;;
        *) out=$arg ;;
      esac
    done
    prepara
    schermate "$check" "${out:-$root/build/windows/screenshots}"
    ;;
  -h | --help) aiuto ;;
  *) uso ;;
esac
