#!/usr/bin/env bash
# Shows the Windows program's progress window under Wine on a virtual display
# and takes screenshots of it, for people to look at:
#
#   bash scripts/windows_screenshot.sh [--check] [OUT_DIR]
#
# OUT_DIR (default build/windows/screenshots) then holds
#   form1.png         the window with its title bar, as a user sees it;
#   form1_client.png  the same window without a frame: the picture is the
#                     client area alone on a black screen, so its pixels can
#                     be measured;
#   errore.png        the message box of errore (" Errore n. 1250") in front
#                     of the window.
# The pictures come from tools/window_demo.cpp, which makes the window through
# the program's own platform code (src/platform/env_windows.cpp) and sleeps.
# With --check the script also measures form1_client.png at 96 dots per inch:
# client area 280 x 179 pixels, "Attendere" inside Label1 (left 64, top 64,
# 177 x 53 pixels), left-aligned, the height of a 24-point font, bold (by its
# strokes and its ink) and not cut off; it exits non-zero when a measure is off.
#
# Wine ships "MS Sans Serif" as a bitmap font only up to 12 points and would
# draw Label1's 24-point text with whatever outline font fontconfig offers;
# this script's Wine folder maps the name to Liberation Sans, the closest
# freely available face, so that the picture is the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=0
out=""
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    -h | --help) sed -n '2,25p' "$0"; exit 0 ;;
    -*) echo "windows_screenshot: unknown option $arg" >&2; exit 64 ;;
    *) out=$arg ;;
  esac
done
out=${out:-$root/build/windows/screenshots}

die() {
  echo "windows_screenshot: FAIL: $*" >&2
  exit 1
}

bash scripts/windows_setup.sh

echo "windows_screenshot: cross-building window_demo.exe"
cmake --preset windows >/dev/null
cmake --build --preset windows --target window_demo >/dev/null
demo=$root/build/windows/window_demo.exe
[ -f "$demo" ] || die "no $demo after the build"

work=$(mktemp -d)
nome=windows_screenshot
# shellcheck source=scripts/wine_prefix.sh
source scripts/wine_prefix.sh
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
echo "windows_screenshot: taking the pictures"
WORK=$work OUT=$out timeout 300 xvfb-run -a -s "-screen 0 640x480x24 -br -nolisten tcp" \
  bash "$work/shots.sh" </dev/null || die "the pictures could not be taken"
for name in form1 errore form1_client; do
  [ -s "$out/$name.png" ] || die "no $out/$name.png"
done
echo "windows_screenshot: pictures in $out: form1.png errore.png form1_client.png"

[ $check -eq 1 ] || exit 0
/usr/bin/convert "$out/form1_client.png" "$work/form1_client.ppm"
python3 - "$work/form1_client.ppm" <<'EOF' || die "the window does not look as it should (measures above)"
"""Measures the client-area picture: the window on a black screen."""
import sys

def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while data[pos:pos + 1] and not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos:pos + 3 * w * h]

w, h, px = read_ppm(sys.argv[1])
def rgb(x, y):
    i = 3 * (y * w + x)
    return px[i], px[i + 1], px[i + 2]

def box(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)

lit = [(x, y) for y in range(h) for x in range(w) if max(rgb(x, y)) > 16]
if not lit:
    print("no window on the screen")
    sys.exit(1)
cx0, cy0, cx1, cy1 = box(lit)
ink = [(x - cx0, y - cy0) for y in range(cy0, cy1 + 1) for x in range(cx0, cx1 + 1)
       if max(rgb(x, y)) < 128]
if not ink:
    print("the window shows no text")
    sys.exit(1)
tx0, ty0, tx1, ty1 = box(ink)
dark = set(ink)
runs = []
for y in range(ty0 + (ty1 - ty0) // 3, ty1 - (ty1 - ty0) // 3 + 1):
    run = 0
    for x in range(tx0, tx1 + 2):
        if (x, y) in dark:
            run += 1
        elif run:
            runs.append(run)
            run = 0
runs.sort()
stem = runs[len(runs) // 2]
cover = len(ink) / ((tx1 - tx0 + 1) * (ty1 - ty0 + 1))

# Form1 and Label1 at 96 dots per inch (15 twips a pixel).
label_x0, label_y0, label_x1, label_y1 = 64, 64, 64 + 177 - 1, 64 + 53 - 1
checks = [
    ("client area 280 x 179", (cx1 - cx0 + 1, cy1 - cy0 + 1) == (280, 179)),
    ("text inside Label1 (64..240, 64..116)",
     tx0 >= label_x0 and ty0 >= label_y0 and tx1 <= label_x1 and ty1 <= label_y1),
    ("text at Label1's left edge (0 to 4 pixels in)", 0 <= tx0 - label_x0 <= 4),
    ("text at Label1's top (0 to 12 pixels down)", 0 <= ty0 - label_y0 <= 12),
    ("text 20 to 28 pixels high (24 points: 32-pixel em)", 20 <= ty1 - ty0 + 1 <= 28),
    ("text not cut off at Label1's right edge", tx1 < label_x1),
    # Regular weight measures 2 to 3 pixels and 0.25 here, bold 4 and 0.36.
    ("bold strokes (median run of ink 4 pixels or more)", stem >= 4),
    ("bold ink (0.30 or more of the text's box)", cover >= 0.30),
]
print(f"client area at ({cx0},{cy0}), {cx1 - cx0 + 1} x {cy1 - cy0 + 1}; "
      f"text at ({tx0},{ty0})..({tx1},{ty1}) in it, {tx1 - tx0 + 1} x {ty1 - ty0 + 1}, "
      f"median run {stem}, ink {cover:.2f} of its box")
failed = 0
for name, ok in checks:
    print(("ok    " if ok else "WRONG ") + name)
    failed += not ok
sys.exit(1 if failed else 0)
EOF
echo "windows_screenshot: the window measures as it should"
