#!/usr/bin/python3
"""Checks the generated game assets against what the game opens and how the engine reads them.

- every file the game names exists;
- each sprite sheet parses (XML plist, format 2), names exactly the expected frames, with the
  expected untrimmed sizes, rectangles inside its page, trimmed rects that fit their untrimmed
  box at the stored offset, and no empty frame;
- the bitmap font parses, holds printable ASCII 32..126, every glyph lies inside its page and
  inside the line;
- the effects are CAF files of 16-bit integer PCM, one or two channels, short and small;
- the music files are 44.1 kHz stereo MP3 of 60..120 s;
- spriteSheets/clips-hd.pvr.ccz unpacks ("CCZ!" header, zlib) to a PVR v3 RGBA8888 texture
  with the pixels of spriteSheets/clips-hd.png;
- the plain images have their sizes, the backgrounds cover what they must, and the whole
  folder stays under 25 MB.

The parsers here are written independently of the generators so they can disagree with them.
usage: check_assets.py [resources dir]     exit status 1 and one line per fault on failure
"""
import os
import plistlib
import re
import struct
import subprocess
import sys
import zlib

from PIL import Image

ERRORS = []


def fail(msg):
    ERRORS.append(msg)


def natural_range(pattern, lo, hi):
    return {pattern % i for i in range(lo, hi + 1)}


SHEETS = {
    "spriteSheets/clips-hd.plist": (natural_range("run%04d.png", 1, 36) | {"jump0001.png"},
                                    {"": (128, 176)}),
    "spriteSheets/coin_sheet.plist": ({"scn_01_coin"} | natural_range("scn_01_coin_%d", 1, 7), {"": (64, 64)}),
    "spriteSheets/enemies.plist": (natural_range("31-%d", 1, 6) | natural_range("16-%d", 1, 6) |
                                   natural_range("32-%d", 1, 6) | natural_range("33-%d", 1, 6),
                                   {"31-": (48, 64), "16-": (64, 48), "32-": (64, 48), "33-": (140, 164)}),
    "spriteSheets/sprites.plist": ({"sand.png", "map.png", "map_locked.png", "lock.png", "pedos.png"},
                                   {"sand.png": (1136, 640), "map.png": (150, 110), "map_locked.png": (150, 110),
                                    "lock.png": (48, 56), "pedos.png": (30, 50)}),
}

# Plain images: exact size, or None where only existence and a sane size matter.
IMAGES = {
    "textures/gameSky.png": (1024, 512), "textures/gameLandCloud.png": (1024, 512),
    "textures/clouds.png": (1024, 128), "giant_stone.png": (256, 256), "heart.png": (48, 48),
    "wooden_pause.png": (64, 64), "wooden_play.png": (64, 64), "wooden_home.png": (64, 64),
    "gestures.png": (320, 90), "campPlayer.png": None, "bonfire.png": None, "signal.png": None,
    "kayik.png": None, "wooden_play_main.png": (80, 80), "wooden_home_level.png": (128, 128),
    "wooden_play_level.png": (128, 128), "star.png": (256, 256),
}

EFFECTS = ["sfx/click.caf", "sfx/coin.caf", "sfx/smash.caf", "sfx/slam.caf", "sfx/land.caf"]
MUSIC = ["sounds/camp.mp3", "sounds/adventures.mp3"]
FONT = "fonts/arial-unicode-26.fnt"
NUM = re.compile(r"-?\d+(?:\.\d+)?")


def nums(text, count):
    v = [float(x) for x in NUM.findall(text or "")]
    if len(v) != count:
        raise ValueError("malformed geometry %r" % text)
    return v


# ---- sprite sheets --------------------------------------------------------------------------

def expected_size(sizes, name):
    for prefix, size in sizes.items():
        if name == prefix or (prefix and name.startswith(prefix)):
            return size
    return sizes.get("")


def check_sheet(res, rel, names, sizes):
    path = os.path.join(res, rel)
    try:
        with open(path, "rb") as f:
            pl = plistlib.load(f)
    except Exception as e:  # any parse failure is a fault to report, not a crash
        return fail("%s: not a readable property list (%s)" % (rel, e))
    if pl.get("metadata", {}).get("format") != 2:
        fail("%s: metadata format is not 2" % rel)
    tex = pl.get("metadata", {}).get("textureFileName")
    if not tex:
        return fail("%s: no textureFileName" % rel)
    try:
        page = Image.open(os.path.join(os.path.dirname(path), tex)).convert("RGBA")
    except OSError as e:
        return fail("%s: page %s unreadable (%s)" % (rel, tex, e))
    frames = pl.get("frames", {})
    if set(frames) != names:
        missing, extra = sorted(names - set(frames)), sorted(set(frames) - names)
        fail("%s: frames differ; missing %s, unexpected %s" % (rel, missing, extra))
    pw, ph = page.size
    alpha = page.getchannel("A")
    for name, e in frames.items():
        try:
            x, y, w, h = nums(e.get("frame"), 4)
            ox, oy = nums(e.get("offset"), 2)
            sw, sh = nums(e.get("sourceSize"), 2)
        except ValueError as err:
            fail("%s %s: %s" % (rel, name, err))
            continue
        if e.get("rotated"):
            fail("%s %s: rotated frames are not used" % (rel, name))
        if not (0 <= x and 0 <= y and w > 0 and h > 0 and x + w <= pw and y + h <= ph):
            fail("%s %s: rect {{%g,%g},{%g,%g}} outside the %dx%d page" % (rel, name, x, y, w, h, pw, ph))
            continue
        want = expected_size(sizes, name)
        if want and (sw, sh) != want:
            fail("%s %s: source size %gx%g, expected %dx%d" % (rel, name, sw, sh, want[0], want[1]))
        left, bottom = ox + (sw - w) / 2, oy + (sh - h) / 2
        if w > sw or h > sh or left < 0 or bottom < 0 or left + w > sw or bottom + h > sh:
            fail("%s %s: trimmed rect %gx%g at offset (%g,%g) leaves its %gx%g box" % (rel, name, w, h, ox, oy, sw, sh))
        if alpha.crop((int(x), int(y), int(x + w), int(y + h))).getbbox() is None:
            fail("%s %s: frame is empty" % (rel, name))


# ---- bitmap font ----------------------------------------------------------------------------

def fnt_fields(line):
    return {k: v for k, v in (p.split("=", 1) for p in line.split()[1:] if "=" in p)}


def check_font(res):
    path = os.path.join(res, FONT)
    try:
        text = open(path, encoding="ascii").read()
    except (OSError, UnicodeDecodeError) as e:
        return fail("%s: unreadable (%s)" % (FONT, e))
    line_h = base = None
    page = None
    chars = {}
    for line in text.split("\n"):
        f = fnt_fields(line)
        try:
            if line.startswith("common lineHeight"):
                line_h, base = int(f["lineHeight"]), int(f["base"])
            elif line.startswith("page id"):
                page = line.split('"')[1]
            elif line.startswith("char ") or (line.startswith("char") and not line.startswith("chars c")):
                chars[int(f["id"])] = tuple(int(f[k]) for k in
                                            ("x", "y", "width", "height", "xoffset", "yoffset", "xadvance"))
            elif line.startswith("kerning first"):
                int(f["first"]), int(f["second"]), int(f["amount"])
        except (KeyError, ValueError, IndexError) as e:
            fail("%s: malformed line %r (%s)" % (FONT, line, e))
    if not line_h or base is None or not 0 < base <= line_h:
        fail("%s: bad common line (lineHeight %s, base %s)" % (FONT, line_h, base))
    if not page:
        return fail("%s: no page line" % FONT)
    try:
        pw, ph = Image.open(os.path.join(os.path.dirname(path), page)).size
    except OSError as e:
        return fail("%s: page %s unreadable (%s)" % (FONT, page, e))
    missing = [c for c in range(32, 127) if c not in chars]
    if missing:
        fail("%s: characters missing: %s" % (FONT, "".join(map(chr, missing))))
    for cid, (x, y, w, h, xo, yo, adv) in chars.items():
        if x < 0 or y < 0 or x + w > pw or y + h > ph:
            fail("%s: char %d lies outside the %dx%d page" % (FONT, cid, pw, ph))
        if line_h and (yo < 0 or yo + h > line_h):
            fail("%s: char %d leaves the line (yoffset %d, height %d, lineHeight %d)" % (FONT, cid, yo, h, line_h))
        if adv <= 0:
            fail("%s: char %d has no advance" % (FONT, cid))


# ---- sound ----------------------------------------------------------------------------------

def caf_info(data):
    """(sample rate, channels, bits, is float, data bytes) from a CAF file's chunks."""
    if len(data) < 8 or data[:4] != b"caff":
        raise ValueError("no 'caff' signature")
    pos, desc, size = 8, None, None
    while pos + 12 <= len(data):
        ctype, csize = data[pos:pos + 4], struct.unpack(">q", data[pos + 4:pos + 12])[0]
        body = pos + 12
        if csize == -1:
            csize = len(data) - body
        if csize < 0 or body + csize > len(data):
            raise ValueError("chunk %r runs past the end" % ctype)
        if ctype == b"desc":
            if csize < 32:
                raise ValueError("short desc chunk")
            rate, fmt, flags, _bpp, _fpp, ch, bits = struct.unpack(">d4sIIIII", data[body:body + 32])
            desc = (rate, fmt, flags, ch, bits)
        elif ctype == b"data":
            size = csize - 4  # edit count
        pos = body + csize
    if desc is None or size is None:
        raise ValueError("desc or data chunk missing")
    rate, fmt, flags, ch, bits = desc
    if fmt != b"lpcm":
        raise ValueError("format %r is not linear PCM" % fmt)
    return rate, ch, bits, bool(flags & 1), size


def check_effect(res, rel):
    path = os.path.join(res, rel)
    try:
        data = open(path, "rb").read()
        rate, ch, bits, is_float, size = caf_info(data)
    except (OSError, ValueError, struct.error) as e:
        return fail("%s: %s" % (rel, e))
    if bits != 16 or is_float or ch not in (1, 2):
        fail("%s: %d-bit%s, %d channels; want 16-bit integer, 1 or 2 channels" % (rel, bits, " float" if is_float else "", ch))
    dur = size / (ch * 2) / rate if rate > 0 and ch else 0
    if not 0.05 <= dur <= 0.8:
        fail("%s: %.3f s long, want 0.05 to 0.8 s" % (rel, dur))
    if len(data) > 100 * 1024:
        fail("%s: %d bytes, want under 100 KB" % (rel, len(data)))


def soxi(path, flag):
    out = subprocess.run(["soxi", flag, path], capture_output=True, text=True)
    if out.returncode != 0:
        raise ValueError(out.stderr.strip() or "soxi failed")
    return out.stdout.strip()


def check_music(res, rel):
    path = os.path.join(res, rel)
    try:
        with open(path, "rb") as f:
            head = f.read(3)
        if head != b"ID3" and not (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
            raise ValueError("not an MP3 stream")
        dur, rate, ch = float(soxi(path, "-D")), int(soxi(path, "-r")), int(soxi(path, "-c"))
    except (OSError, ValueError) as e:
        return fail("%s: %s" % (rel, e))
    if not 60 <= dur <= 120:
        fail("%s: %.1f s long, want 60 to 120 s" % (rel, dur))
    if rate != 44100 or ch != 2:
        fail("%s: %d Hz, %d channels; want 44100 Hz stereo" % (rel, rate, ch))
    if os.path.getsize(path) > 1600 * 1024:
        fail("%s: %d bytes, want at most about 1.5 MB" % (rel, os.path.getsize(path)))


# ---- PVR in CCZ -----------------------------------------------------------------------------

def check_pvr_ccz(res):
    rel = "spriteSheets/clips-hd.pvr.ccz"
    try:
        data = open(os.path.join(res, rel), "rb").read()
        if len(data) < 16:
            raise ValueError("shorter than the 16-byte header")
        sig, comp, ver, _res, length = struct.unpack(">4sHHII", data[:16])
        if sig != b"CCZ!" or comp != 0 or ver > 2:
            raise ValueError("header %r type %d version %d is not a zlib CCZ!" % (sig, comp, ver))
        pvr = zlib.decompress(data[16:])
        if len(pvr) != length:
            raise ValueError("inflates to %d bytes, header says %d" % (len(pvr), length))
        if len(pvr) < 52 or pvr[:4] != b"PVR\x03":
            raise ValueError("payload is not PVR v3")
        _v, flags, fmt, _cs, _ct, h, w, depth, surf, faces, mips, meta = struct.unpack("<IIQIIIIIIIII", pvr[:52])
        if fmt != 0x0808080861626772:
            raise ValueError("pixel format %#x is not RGBA8888" % fmt)
        if mips != 1 or depth != 1 or surf != 1 or faces != 1:
            raise ValueError("expected one level, depth, surface and face")
        pixels = pvr[52 + meta:]
        png = Image.open(os.path.join(res, "spriteSheets/clips-hd.png")).convert("RGBA")
        if (w, h) != png.size:
            raise ValueError("%dx%d, the PNG is %dx%d" % (w, h, png.size[0], png.size[1]))
        if pixels != png.tobytes():
            raise ValueError("pixels differ from spriteSheets/clips-hd.png")
        if flags & 2:
            raise ValueError("flagged premultiplied, but holds the PNG's straight alpha")
    except (OSError, ValueError, zlib.error, struct.error) as e:
        fail("%s: %s" % (rel, e))


# ---- images ---------------------------------------------------------------------------------

def check_images(res):
    for rel, size in IMAGES.items():
        try:
            img = Image.open(os.path.join(res, rel))
            img.load()
        except OSError as e:
            fail("%s: %s" % (rel, e))
            continue
        if size and img.size != size:
            fail("%s: %dx%d, expected %dx%d" % (rel, img.size[0], img.size[1], size[0], size[1]))
        if not size and not (8 <= img.size[0] <= 512 and 8 <= img.size[1] <= 512):
            fail("%s: odd size %dx%d" % (rel, img.size[0], img.size[1]))
        if img.convert("RGBA").getchannel("A").getbbox() is None:
            fail("%s: fully transparent" % rel)
    try:
        sky = Image.open(os.path.join(res, "textures/gameSky.png")).convert("RGBA").getchannel("A")
        if sky.getextrema()[0] != 255:
            fail("textures/gameSky.png: not opaque")
        land = Image.open(os.path.join(res, "textures/gameLandCloud.png")).convert("RGBA").getchannel("A")
        # Shown centred at y 250 (spanning -6..506) while the sky covers y >= 244: the rows
        # from 256 down must be opaque, and the top row clear so the sky shows.
        if land.crop((0, 256, land.width, land.height)).getextrema()[0] != 255:
            fail("textures/gameLandCloud.png: lower half not opaque")
        if land.crop((0, 0, land.width, 1)).getextrema()[1] != 0:
            fail("textures/gameLandCloud.png: top row not transparent")
    except OSError as e:
        fail("backgrounds: %s" % e)


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "resources")
    for rel, (names, sizes) in SHEETS.items():
        check_sheet(res, rel, names, sizes)
    check_font(res)
    for rel in EFFECTS:
        check_effect(res, rel)
    for rel in MUSIC:
        check_music(res, rel)
    check_pvr_ccz(res)
    check_images(res)
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(res) for f in fs)
    if total > 25 * 1024 * 1024:
        fail("resources: %d bytes, over 25 MB" % total)
    for e in ERRORS:
        print("check_assets: " + e)
    if ERRORS:
        sys.exit(1)
    print("check_assets: all assets in %s are in order (%.1f MB)" % (res, total / 1048576))


if __name__ == "__main__":
    main()
