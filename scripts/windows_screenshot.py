#!/usr/bin/env python3
"""Measures the client-area picture: the window on a black screen.

    python3 scripts/windows_screenshot.py FORM1_CLIENT.ppm

Run by `bash scripts/windows.sh screenshot --check`: prints each measure with
ok or WRONG and exits 1 when one is off.
"""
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
