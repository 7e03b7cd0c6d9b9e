"""Shared drawing, packing and file-writing helpers of the art generators.

Everything is drawn supersampled (SS times larger) and box-filtered down, which gives clean
anti-aliased edges without any hand-made antialiasing. Coordinates passed to Canvas are in final
pixels; the canvas scales them.
"""
import math
import os
import plistlib

from PIL import Image, ImageDraw

SS = 4

# One palette for the whole game: warm, saturated, dark plum outlines.
INK = (44, 28, 44, 255)
OUTLINE = 2.2

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")


def rgba(c, a=255):
    return (c[0], c[1], c[2], a if len(c) < 4 else c[3])


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(rgba(c1), rgba(c2)))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    if f <= 1:
        return mix(c, (0, 0, 0), 1 - f)
    return mix(c, (255, 255, 255), f - 1)


class Canvas:
    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def poly(self, pts, fill, outline=OUTLINE, ink=INK):
        pts = self._p(pts)
        if outline:
            w = int(round(outline * 2 * self.ss))
            self.d.polygon(pts, fill=ink)
            self.d.line(pts + [pts[0]], fill=ink, width=w, joint="curve")
            r = w / 2
            for x, y in pts:
                self.d.ellipse((x - r, y - r, x + r, y + r), fill=ink)
        self.d.polygon(pts, fill=rgba(fill))

    def ellipse(self, cx, cy, rx, ry, fill, outline=OUTLINE, ink=INK):
        s = self.ss
        if outline:
            o = outline
            self.d.ellipse(((cx - rx - o) * s, (cy - ry - o) * s, (cx + rx + o) * s, (cy + ry + o) * s), fill=ink)
        self.d.ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=rgba(fill))

    def circle(self, cx, cy, r, fill, outline=OUTLINE, ink=INK):
        self.ellipse(cx, cy, r, r, fill, outline, ink)

    def capsule(self, p0, p1, r, fill, outline=OUTLINE, ink=INK):
        """A limb: a thick segment with round ends."""
        for rad, col in (((r + outline), ink), (r, rgba(fill))) if outline else ((r, rgba(fill)),):
            a, b = self._p([p0, p1])
            w = int(round(rad * 2 * self.ss))
            self.d.line([a, b], fill=col, width=w)
            for x, y in (a, b):
                rr = rad * self.ss
                self.d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=col)

    def line(self, pts, color, width):
        self.d.line(self._p(pts), fill=rgba(color), width=max(1, int(round(width * self.ss))), joint="curve")

    def arc_pts(self, cx, cy, rx, ry, a0, a1, n=24):
        return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                 cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]

    def result(self):
        return downsample(self.img, self.ss)


def downsample(img, ss):
    # Premultiply so transparent pixels do not bleed black into the edges.
    return img.convert("RGBa").reduce(ss).convert("RGBA")


def blank(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def save_png(img, rel):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


# ---------------------------------------------------------------------------------------------
# Sprite sheets


def trim_box(img):
    """Opaque bounding box, widened by a pixel where needed so that the trimmed size has the
    parity of the source size: the frame offset then stays a whole number of pixels."""
    w, h = img.size
    box = img.getchannel("A").getbbox()
    if box is None:
        return (0, 0, 1 if w % 2 else 2, 1 if h % 2 else 2)
    l, t, r, b = box
    if (r - l) % 2 != w % 2:
        r = r + 1 if r < w else r
        l = l - 1 if (r - l) % 2 != w % 2 else l
    if (b - t) % 2 != h % 2:
        b = b + 1 if b < h else b
        t = t - 1 if (b - t) % 2 != h % 2 else t
    return (l, t, r, b)


def pack(sizes, width, pad=2):
    """Shelf packing, tallest first; returns {name: (x, y)} and the used height."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    x = y = shelf = pad
    pos = {}
    shelf_h = 0
    for n in order:
        w, h = sizes[n]
        if w + 2 * pad > width:
            raise ValueError("frame %s (%dx%d) wider than the page" % (n, w, h))
        if x + w + pad > width:
            y += shelf_h + pad
            x, shelf_h = pad, 0
        pos[n] = (x, y)
        x += w + pad
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h + pad


def next_pot(v):
    p = 1
    while p < v:
        p *= 2
    return p


def write_sheet(plist_rel, frames, trim=False, page_width=1024, pot=True):
    """Packs named frames into one page and writes the page PNG and a format 2 property list.

    Rects are in page pixels from the top-left; the offset is the trimmed rect's centre relative
    to the untrimmed centre with y up, as the sheet reader places it."""
    entries = {}
    sizes = {}
    for name, img in frames.items():
        w, h = img.size
        box = trim_box(img) if trim else (0, 0, w, h)
        entries[name] = (img.crop(box), box, (w, h))
        sizes[name] = (box[2] - box[0], box[3] - box[1])
    pos, used_h = pack(sizes, page_width)
    page_h = next_pot(used_h) if pot else used_h
    page = blank(page_width, page_h)
    fdict = {}
    for name, (crop, (l, t, r, b), (w, h)) in entries.items():
        x, y = pos[name]
        page.paste(crop, (x, y))
        cw, ch = r - l, b - t
        ox = (l + r) / 2 - w / 2
        oy = h / 2 - (t + b) / 2
        fdict[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, cw, ch),
            "offset": "{%s,%s}" % (_num(ox), _num(oy)),
            "rotated": False,
            "sourceColorRect": "{{%d,%d},{%d,%d}}" % (l, t, cw, ch),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    base = os.path.splitext(os.path.basename(plist_rel))[0]
    page_rel = os.path.join(os.path.dirname(plist_rel), base + ".png")
    save_png(page, page_rel)
    meta = {
        "format": 2,
        "textureFileName": os.path.basename(page_rel),
        "realTextureFileName": os.path.basename(page_rel),
        "size": "{%d,%d}" % page.size,
    }
    path = os.path.join(RES, plist_rel)
    with open(path, "wb") as f:
        plistlib.dump({"frames": fdict, "metadata": meta}, f, fmt=plistlib.FMT_XML, sort_keys=True)
    return page


def _num(v):
    return str(int(v)) if float(v).is_integer() else "%g" % v
