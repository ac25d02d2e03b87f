#!/usr/bin/env python3
"""Draws the window's icons and the close glyph as XPM files next to this script.

The XPM files are committed; run this only to redraw them. It needs python3 and, for the two
characters of the application icon, ImageMagick with the WenQuanYi Micro Hei font.

  form1.xpm    32x32, the window icon: a red cartoon bird's head with a tuft, black outlines,
               white eyes with black pupils and a wide-open yellow beak
  mainicon.xpm 32x32, the application icon: "应力" in blue above magenta and yellow blots
  ../../platform/glyphs/bbclose.xpm
               36x18, the close glyph: an open doorway (dark blue frame, magenta chequered door
               leaf, pale opening) under a small green sign, then a grey copy for a disabled
               button; the olive of the bottom-left pixel is the transparent colour
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32


def blank(width, height, fill="."):
    return [[fill] * width for _ in range(height)]


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0


def inside_polygon(x, y, points):
    px, py = x + 0.5, y + 0.5
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def paint(grid, test, fill, outline="k"):
    """Fills the pixels for which test(x, y) holds, then draws their edge in the outline."""
    h, w = len(grid), len(grid[0])
    shape = {(x, y) for y in range(h) for x in range(w) if test(x, y)}
    for x, y in shape:
        edge = any((x + dx, y + dy) not in shape for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        grid[y][x] = outline if (edge and outline) else fill


def write_xpm(path, name, grid, colors):
    used = sorted({c for row in grid for c in row})
    lines = [f'"{len(grid[0])} {len(grid)} {len(used)} 1",']
    lines += [f'"{c} c {colors[c]}",' for c in used]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as out:
        out.write(f"/* XPM */\nstatic const char* {name}[] = {{\n" + "\n".join(lines) + "\n};\n")


def bird():
    g = blank(SIZE, SIZE)
    for cx, tip in ((11, 4), (16, 0), (21, 4)):  # the tuft: three feathers, the middle one tallest
        paint(g, lambda x, y, cx=cx, tip=tip: inside_ellipse(x, y, cx + (cx - 16) * 0.3, (tip + 10) / 2, 2.6, (10 - tip) / 2 + 0.8), "r")
    paint(g, lambda x, y: inside_ellipse(x, y, 16, 18, 12.5, 12), "r")
    for cx in (11.5, 20.5):
        paint(g, lambda x, y, cx=cx: inside_ellipse(x, y, cx, 14, 4, 4.5), "w")
        paint(g, lambda x, y, cx=cx: inside_ellipse(x, y, cx + 1, 15, 1.6, 1.8), "k", None)
    paint(g, lambda x, y: inside_ellipse(x, y, 16, 24.5, 6.5, 4.5), "R")  # the open mouth
    paint(g, lambda x, y: inside_polygon(x, y, [(5, 18), (27, 18), (16, 24.5)]), "y")
    paint(g, lambda x, y: inside_polygon(x, y, [(8, 26.5), (24, 26.5), (16, 31.5)]), "y")
    return g


def characters(text, size):
    """The pixels of text rendered in black on white, as a set of (x, y)."""
    out = subprocess.run(
        ["convert", "-background", "white", "-fill", "black", "-font", "WenQuanYi-Micro-Hei",
         "-pointsize", str(size), f"label:{text}", "-threshold", "55%", "-trim", "+repage",
         "txt:-"], check=True, capture_output=True, text=True).stdout
    pixels = set()
    for line in out.splitlines()[1:]:
        where, _, colour = line.partition(":")
        if "black" in colour or "#000000" in colour.upper():
            x, y = (int(v) for v in where.split(","))
            pixels.add((x, y))
    return pixels


def main_icon():
    g = blank(SIZE, SIZE)
    blots = [(6, 25, 5.5, 4.5, "m"), (14, 27, 4.5, 4, "y"), (21, 25, 5, 4.5, "m"), (27.5, 27, 4, 3.5, "y")]
    for cx, cy, rx, ry, c in blots:
        paint(g, lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: inside_ellipse(x, y, cx, cy, rx, ry), c, None)
    text = characters("应力", 16)
    width = max(x for x, _ in text) + 1
    left = (SIZE - width) // 2
    for x, y in text:
        if 0 <= left + x < SIZE and 1 + y < SIZE:
            g[1 + y][left + x] = "b"
    return g


DOOR = [
    "oooooooooooooooooo",
    "oooooooogggggooooo",
    "oooooooogGGGgooooo",
    "oooooooogggggooooo",
    "oooobbbbbbbbbbbbbo",
    "ooobmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "oobmmmbpppppppppbo",
    "ooobbmbpppppppppbo",
    "oooooobbbbbbbbbbbo",
]
GREY = {"o": "o", "g": "d", "G": "s", "b": "d", "m": "s", "p": "w"}


def close_glyph():
    rows = []
    for row in DOOR:
        # the door leaf's chequer: every other pixel of the leaf in dark magenta
        leaf = "".join("M" if c == "m" and (x + y) % 2 else c for y, x, c in
                       ((len(rows), x, c) for x, c in enumerate(row)))
        rows.append(list(leaf + "".join(GREY.get(c, "s") for c in row)))
    return rows


if __name__ == "__main__":
    icon_colors = {".": "None", "k": "#000000", "r": "#FF0000", "R": "#800000", "w": "#FFFFFF",
                   "y": "#FFFF00", "b": "#0000FF", "m": "#FF00FF"}
    write_xpm(os.path.join(HERE, "form1.xpm"), "form1_xpm", bird(), icon_colors)
    write_xpm(os.path.join(HERE, "mainicon.xpm"), "mainicon_xpm", main_icon(), icon_colors)
    glyph_colors = {"o": "#808000", "g": "#008000", "G": "#00FF00", "b": "#000080", "m": "#FF00FF",
                    "M": "#800080", "p": "#FFFFE0", "d": "#808080", "s": "#C0C0C0", "w": "#FFFFFF"}
    write_xpm(os.path.join(HERE, "..", "..", "platform", "glyphs", "bbclose.xpm"), "bbclose_xpm",
              close_glyph(), glyph_colors)
