#!/usr/bin/python3
"""The bitmap font fonts/arial-unicode-26.fnt (text BMFont descriptor) and its page PNG.

Glyphs of printable ASCII 32..126 are rendered from DejaVu Sans Bold at 26 pixels, white with a
dark outline so the HUD reads over sky and sand alike (labels tint the white). Metrics, in page
pixels: the line top lies OUTLINE_PX above the font's ascender line, so base = ascent + outline
and lineHeight = ascent + descent + 2 * outline; yoffset is the glyph picture's top below the
line top, xoffset its left edge after the pen, xadvance the font's advance plus the outline.
Kerning pairs are the font's own, as the layout engine applies them.
"""
import os

from PIL import Image, ImageDraw, ImageFont

from common import INK, RES, next_pot, pack

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 26
OUTLINE_PX = 2
PAGE_W = 256
NAME = "fonts/arial-unicode-26"
CHARS = [chr(c) for c in range(32, 127)]


def render():
    font = ImageFont.truetype(FONT_FILE, SIZE, layout_engine=ImageFont.Layout.BASIC)
    ascent, descent = font.getmetrics()
    s = OUTLINE_PX
    glyphs, sizes = {}, {}
    for ch in CHARS:
        l, t, r, b = font.getbbox(ch, stroke_width=s, anchor="ls")
        if ch == " " or r <= l:
            l, t, r, b = 0, -ascent, 0, -ascent
        w, h = r - l, b - t
        img = Image.new("RGBA", (max(w, 1), max(h, 1)), (0, 0, 0, 0))
        if w and h:
            d = ImageDraw.Draw(img)
            d.text((-l, -t), ch, font=font, anchor="ls", fill=(255, 255, 255, 255),
                   stroke_width=s, stroke_fill=INK)
        adv = int(round(font.getlength(ch))) + s
        glyphs[ch] = (img, l, t + ascent + s, adv, (w, h))
        sizes[ch] = (w, h)
    # The basic layout ignores the font's GPOS kerning; HarfBuzz (raqm) applies it.
    shaper = ImageFont.truetype(FONT_FILE, SIZE, layout_engine=ImageFont.Layout.RAQM)
    kerning = []
    for a in CHARS[1:]:
        for b in CHARS[1:]:
            k = round(shaper.getlength(a + b) - shaper.getlength(a) - shaper.getlength(b))
            if k:
                kerning.append((ord(a), ord(b), k))
    return glyphs, sizes, kerning, ascent, descent


def main():
    glyphs, sizes, kerning, ascent, descent = render()
    pos, used = pack(sizes, PAGE_W, pad=2)
    page_h = next_pot(used)
    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    s = OUTLINE_PX
    line_h = ascent + descent + 2 * s
    lines = [
        'info face="DejaVu Sans Bold" size=%d bold=1 italic=0 charset="" unicode=0 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=2,2 outline=%d' % (SIZE, s),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_h, ascent + s, PAGE_W, page_h),
        'page id=0 file="%s.png"' % os.path.basename(NAME),
        "chars count=%d" % len(CHARS),
    ]
    for ch in CHARS:
        img, xoff, yoff, adv, (w, h) = glyphs[ch]
        x, y = pos[ch]
        if w and h:
            page.alpha_composite(img, (x, y))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, y, w, h, xoff, yoff, adv))
    lines.append("kernings count=%d" % len(kerning))
    for a, b, k in kerning:
        lines.append("kerning first=%d second=%d amount=%d" % (a, b, k))
    os.makedirs(os.path.join(RES, "fonts"), exist_ok=True)
    page.save(os.path.join(RES, NAME + ".png"), optimize=True)
    with open(os.path.join(RES, NAME + ".fnt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
