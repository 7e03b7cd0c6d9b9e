#!/usr/bin/python3
"""Writes resources/extensions/CCControlColourPickerSpriteSheet.{plist,png}: the colour picker's
panel, hue ring, saturation/brightness square (background, overlay, shadow) and knob.

The sizes fit the picker's fixed geometry: the ring image (180 x 180) sits 8 points in from the
panel's bottom-left corner and the square (140 x 140) 28 points in, so on a 216 x 196 panel both
are centred 10 points left of the panel's centre, where the ring's touch band (radii 59..80) lies;
the square's value box starts 35 points in and is half its width wide, which centres it.
usage: colour_picker.py
"""
import colorsys
import math

from common import blank, write_sheet

PANEL = (216, 196)
RING = 180
SQUARE = 140
KNOB = 16


def panel():
    img = blank(*PANEL)
    px = img.load()
    w, h = PANEL
    r = 12
    for y in range(h):
        for x in range(w):
            dx = max(r - x, x - (w - 1 - r), 0)
            dy = max(r - y, y - (h - 1 - r), 0)
            if dx * dx + dy * dy <= r * r:
                px[x, y] = (58, 58, 64, 235)
    return img


def hue_ring():
    img = blank(RING, RING)
    px = img.load()
    c = (RING - 1) / 2
    for y in range(RING):
        for x in range(RING):
            dx, dy = x - c, c - y  # y up, as the picker measures its angle
            d = math.hypot(dx, dy)
            if 60 <= d <= 80:
                hue = (math.degrees(math.atan2(dy, dx)) + 180) % 360
                r, g, b = colorsys.hsv_to_rgb(hue / 360, 1, 1)
                px[x, y] = (int(r * 255), int(g * 255), int(b * 255), 255)
    return img


def square(alpha_of):
    img = blank(SQUARE, SQUARE)
    px = img.load()
    for y in range(SQUARE):
        for x in range(SQUARE):
            colour, a = alpha_of(x / (SQUARE - 1), y / (SQUARE - 1))
            px[x, y] = colour + (int(round(a * 255)),)
    return img


def knob():
    img = blank(KNOB, KNOB)
    px = img.load()
    c = (KNOB - 1) / 2
    for y in range(KNOB):
        for x in range(KNOB):
            d = math.hypot(x - c, y - c)
            if d <= 7.5:
                px[x, y] = (255, 255, 255, 255) if d >= 5 else (30, 30, 30, 255) if d >= 4 else (0, 0, 0, 0)
    return img


def frames():
    return {
        "menuColourPanelBackground.png": panel(),
        "huePickerBackground.png": hue_ring(),
        # Tinted with the hue by the picker.
        "colourPickerBackground.png": square(lambda u, v: ((255, 255, 255), 1.0)),
        # White fading in to the right: saturation 1 at the left edge, 0 at the right.
        "colourPickerOverlay.png": square(lambda u, v: ((255, 255, 255), u)),
        # Black fading in downwards: brightness 1 at the top, 0 at the bottom.
        "colourPickerShadow.png": square(lambda u, v: ((0, 0, 0), v)),
        "colourPicker.png": knob(),
    }


def main():
    write_sheet("extensions/CCControlColourPickerSpriteSheet.plist", frames(), page_width=512)


if __name__ == "__main__":
    main()
