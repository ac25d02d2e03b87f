#!/usr/bin/env python3
"""Draws the window's icons and the close glyph as XPM files next to this script, and the
application icon for the desktop as one SVG drawing with its PNG renderings.

The files are committed; run this only to redraw them. It needs Debian's python3 with
python3-fonttools, rsvg-convert (librsvg2-bin) and the WenQuanYi Micro Hei font
(fonts-wqy-microhei):   /usr/bin/python3 src/yingli/icons/draw_icons.py

  form1.xpm    32x32, the window icon: a red cartoon bird's head with a tuft, black outlines,
               white eyes with black pupils and a wide-open yellow beak
  ../../../desktop/icons/yingli.svg
               the application icon, drawn once: "应力" in blue (the characters' outlines
               from WenQuanYi Micro Hei) above a row of magenta and yellow blots
  ../../../desktop/icons/<size>.png
               that drawing rendered at each size of the desktop's icon theme
  mainicon.xpm 32x32, the application icon in the program: the drawing rendered at 32 pixels,
               each pixel either clear or the drawing's nearest colour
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


FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
DESKTOP_ICONS = os.path.join(HERE, "..", "..", "..", "desktop", "icons")
DESKTOP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The application icon's colours, and its blots: centre, radii and colour in pixels of 32.
APP_COLORS = {"b": "#0000FF", "m": "#FF00FF", "y": "#FFFF00"}
BLOTS = [(6, 25, 5.5, 4.5, "m"), (14, 27, 4.5, 4, "y"), (21, 25, 5, 4.5, "m"), (27.5, 27, 4, 3.5, "y")]
# Where the characters' ink stands: from x 1 to 31 at most, from y 1 to 16.
TEXT_BOX = (1, 1, 30, 15)


def characters_path(text):
    """The outlines of text in WenQuanYi Micro Hei as one SVG path, fitted into TEXT_BOX."""
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

    font = TTFont(FONT, fontNumber=0)
    glyphs = font.getGlyphSet()
    names = [font.getBestCmap()[ord(c)] for c in text]
    def draw(pen_for):
        x = 0
        for name in names:
            glyphs[name].draw(pen_for(x))
            x += glyphs[name].width
    bounds = BoundsPen(glyphs)
    draw(lambda x: TransformPen(bounds, (1, 0, 0, 1, x, 0)))
    x0, y0, x1, y1 = bounds.bounds
    left, top, width, height = TEXT_BOX
    scale = min(width / (x1 - x0), height / (y1 - y0))
    dx = left + (width - (x1 - x0) * scale) / 2 - x0 * scale
    dy = top + y1 * scale  # font units grow upwards, the picture's downwards
    svg = SVGPathPen(glyphs, ntos=lambda v: f"{v:.3f}".rstrip("0").rstrip("."))
    draw(lambda x: TransformPen(svg, (scale, 0, 0, -scale, dx + x * scale, dy)))
    return svg.getCommands()


def app_icon_svg():
    shapes = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{APP_COLORS[c]}"/>'
              for cx, cy, rx, ry, c in BLOTS]
    shapes.append(f'<path fill="{APP_COLORS["b"]}" d="{characters_path("应力")}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + "".join(f"  {shape}\n" for shape in shapes) + "</svg>\n")


def render(svg_path, size, png_path):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path],
                   check=True)


def main_icon(svg_path):
    """The drawing at 32 pixels: pixels at least half covered take the nearest colour."""
    out = subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-f", "png", svg_path],
                         check=True, capture_output=True).stdout
    rgba = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=out, check=True,
                          capture_output=True).stdout
    palette = {c: tuple(int(v[i:i + 2], 16) for i in (1, 3, 5)) for c, v in APP_COLORS.items()}
    g = blank(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            r, gr, b, a = rgba[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4]
            if a < 128:
                continue
            # rsvg gives premultiplied edges back unpremultiplied; compare the colour alone.
            g[y][x] = min(palette, key=lambda c: sum((p - q) ** 2 for p, q in zip(palette[c], (r, gr, b))))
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
    os.makedirs(DESKTOP_ICONS, exist_ok=True)
    svg_path = os.path.join(DESKTOP_ICONS, "yingli.svg")
    with open(svg_path, "w") as out:
        out.write(app_icon_svg())
    for size in DESKTOP_SIZES:
        render(svg_path, size, os.path.join(DESKTOP_ICONS, f"{size}.png"))
    write_xpm(os.path.join(HERE, "mainicon.xpm"), "mainicon_xpm", main_icon(svg_path), icon_colors)
    glyph_colors = {"o": "#808000", "g": "#008000", "G": "#00FF00", "b": "#000080", "m": "#FF00FF",
                    "M": "#800080", "p": "#FFFFE0", "d": "#808080", "s": "#C0C0C0", "w": "#FFFFFF"}
    write_xpm(os.path.join(HERE, "..", "..", "platform", "glyphs", "bbclose.xpm"), "bbclose_xpm",
              close_glyph(), glyph_colors)
