#!/usr/bin/env python3
"""Draws the editor's built-in bitmaps as XPM files.

The power kind icons are 16 x 16 tiles in a colour per kind with a white
letter; "BLANK" is an empty tile; "NONE" (the empty portrait, 64 x 128) spells
NONE top to bottom in white over a dark picture. Run it again after changing
the artwork: python3 drawbitmaps.py
"""
import os

FONT = {  # 5 x 7 glyphs
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "#": ["11111", "10101", "11111", "10101", "01110", "01110", "00100"],  # shield
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
}

ICONS = [  # name, letter, tile colour, edge colour
    ("MELEE", "M", "#C0392B", "#7B241C"),
    ("BEAM", "B", "#2E86C1", "#1B4F72"),
    ("PROJECTILE", "P", "#CA6F1E", "#784212"),
    ("CONE", "C", "#8E44AD", "#512E5F"),
    ("AREA", "A", "#229954", "#145A32"),
    ("DIRECT", "D", "#17A589", "#0E6251"),
    ("DEFENSE", "#", "#707B7C", "#34495E"),
    ("SPECIAL", "S", "#D4AC0D", "#7D6608"),
]


def write_xpm(path, name, pixels, palette):
    height, width = len(pixels), len(pixels[0])
    lines = ["/* XPM */", "static const char *%s[] = {" % name.lower(),
             '"%d %d %d 1",' % (width, height, len(palette))]
    for key, colour in palette.items():
        lines.append('"%s c %s",' % (key, colour))
    rows = ['"%s"' % "".join(row) for row in pixels]
    lines.append(",\n".join(rows))
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def draw_glyph(pixels, letter, left, top, scale, key):
    for y, row in enumerate(FONT[letter]):
        for x, bit in enumerate(row):
            if bit == "1":
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + y * scale + dy][left + x * scale + dx] = key


def icon(letter, fill, edge):
    size = 16
    pixels = [[" "] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            if corner:
                continue
            border = x in (0, size - 1) or y in (0, size - 1)
            pixels[y][x] = "e" if border else "f"
    if letter:
        draw_glyph(pixels, letter, 3, 1, 2, "w")  # 10 x 14, centred in the face
    palette = {" ": "None", "e": edge, "f": fill, "w": "#FFFFFF"}
    return pixels, palette


def blank():
    size = 16
    pixels = [[" "] * size for _ in range(size)]
    return pixels, {" ": "None"}


def none_picture():
    width, height, scale = 64, 128, 4
    pixels = [["d"] * width for _ in range(height)]
    for y in range(height):  # a lighter frame around the dark picture
        for x in range(width):
            if y < 2 or y >= height - 2 or x < 2 or x >= width - 2:
                pixels[y][x] = "b"
    glyph_w, glyph_h, gap = 5 * scale, 7 * scale, 3
    total = 4 * glyph_h + 3 * gap
    top = (height - total) // 2
    left = (width - glyph_w) // 2
    for i, letter in enumerate("NONE"):
        draw_glyph(pixels, letter, left, top + i * (glyph_h + gap), scale, "w")
    return pixels, {"d": "#23272E", "b": "#4A5160", "w": "#FFFFFF"}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "bitmaps")
    os.makedirs(out, exist_ok=True)
    for name, letter, fill, edge in ICONS:
        pixels, palette = icon(letter, fill, edge)
        write_xpm(os.path.join(out, name + ".xpm"), name, pixels, palette)
    pixels, palette = blank()
    write_xpm(os.path.join(out, "BLANK.xpm"), "BLANK", pixels, palette)
    pixels, palette = none_picture()
    write_xpm(os.path.join(out, "NONE.xpm"), "NONE", pixels, palette)


if __name__ == "__main__":
    main()
