#!/usr/bin/python3
"""Renders every frame of every sprite sheet under resources/spriteSheets into one PNG.

Also writes mock_game.png, mock_levels.png and mock_menu.png beside it: the frames and images composed at
the sizes and places the game shows them, to judge the set as a whole.

Frames are rebuilt from the sheet exactly as the engine places them (trimmed rect drawn at
offset + (source size - rect size) / 2 inside the untrimmed box, y up), so a wrong offset shows
as a jumping figure. Each untrimmed box is outlined; a line marks its bottom row.

usage: contact_sheet.py [resources dir] [output png]   (default build/contact_sheet.png)
"""
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
NUM = re.compile(r"-?\d+(?:\.\d+)?")


def nums(text):
    return [float(v) for v in NUM.findall(text)]


def natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def rebuild(page, entry):
    x, y, w, h = nums(entry["frame"])
    ox, oy = nums(entry["offset"])
    sw, sh = nums(entry["sourceSize"])
    crop = page.crop((int(x), int(y), int(x + w), int(y + h)))
    out = Image.new("RGBA", (int(sw), int(sh)), (0, 0, 0, 0))
    left = ox + (sw - w) / 2
    bottom = oy + (sh - h) / 2
    out.alpha_composite(crop, (int(round(left)), int(round(sh - bottom - h))))
    return out


def put(screen, img, x, y, scale=1.0, anchor=(0.5, 0.5)):
    """Draws img on the 1136 x 640 screen like a sprite at (x, y), y up."""
    w, h = max(1, int(img.width * scale)), max(1, int(img.height * scale))
    if (w, h) != img.size:
        img = img.resize((w, h), Image.LANCZOS)
    screen.alpha_composite(img, (int(round(x - w * anchor[0])), int(round(640 - y - h * (1 - anchor[1])))))


def mock_game(res, frames):
    """A still of a level: backgrounds, a flat ground band, the runner, the chaser, coins,
    hazards, a checkpoint stone and the HUD, at the sizes and places the game uses."""
    img = lambda rel: Image.open(os.path.join(res, rel)).convert("RGBA")
    screen = Image.new("RGBA", (1136, 640), (0, 0, 0, 255))
    sky, land = img("textures/gameSky.png"), img("textures/gameLandCloud.png")
    for k in range(2):
        put(screen, sky, k * sky.width, 500)
        put(screen, land, k * land.width, 250)
    ground = 160
    d = ImageDraw.Draw(screen)
    d.rectangle((0, 640 - ground, 1136, 640), fill=(150, 98, 56, 255))
    d.rectangle((0, 640 - ground, 1136, 640 - ground + 14), fill=(96, 176, 70, 255))
    put(screen, img("giant_stone.png"), 150, ground + 64, 0.5)
    put(screen, frames["33-1"], 268, ground + 32 + 50, 1.0)
    put(screen, frames["run0009.png"], 368, ground + 32 + 30, 0.7)
    for k, name in enumerate(["scn_01_coin", "scn_01_coin_2", "scn_01_coin_4", "scn_01_coin_6"]):
        put(screen, frames[name], 520 + 70 * k, ground + 110, 1.0)
    for x, name in ((700, "31-2"), (850, "16-1"), (1000, "32-3")):
        h = frames[name].height
        put(screen, frames[name], x, ground + 0.6 * h, 1.2)
    put(screen, frames["jump0001.png"], 560, ground + 250, 0.7)
    put(screen, img("wooden_pause.png"), 1086, 600)
    put(screen, img("wooden_home.png"), 996, 600)
    for x in (160, 100, 40):
        put(screen, img("heart.png"), x, 600)
    put(screen, img("gestures.png"), 568, 570)
    put(screen, fnt_text(res, "37 T"), 1116, 540, 1.8, (1, 0.5))
    put(screen, fnt_text(res, "128 M"), 1116, 500, 1.8, (1, 0.5))
    put(screen, fnt_text(res, "12 C"), 20, 550, 1.8, (0, 0.5))
    return screen


def fnt_text(res, text):
    """Lays out text with the bitmap font the way a label does: pen advance, kerning, glyphs
    placed by xoffset / yoffset below the line top."""
    path = os.path.join(res, "fonts", "arial-unicode-26.fnt")
    chars, kern, line_h, page_file = {}, {}, 0, None
    for line in open(path):
        kv = dict(p.split("=", 1) for p in line.split()[1:] if "=" in p)
        if line.startswith("common lineHeight"):
            line_h = int(kv["lineHeight"])
        elif line.startswith("page id"):
            page_file = line.split('"')[1]
        elif line.startswith("char ") :
            chars[int(kv["id"])] = [int(kv[k]) for k in ("x", "y", "width", "height", "xoffset", "yoffset", "xadvance")]
        elif line.startswith("kerning first"):
            kern[(int(kv["first"]), int(kv["second"]))] = int(kv["amount"])
    page = Image.open(os.path.join(os.path.dirname(path), page_file)).convert("RGBA")
    width = sum(chars[ord(c)][6] for c in text) + 8
    out = Image.new("RGBA", (width, line_h), (0, 0, 0, 0))
    pen, prev = 0, None
    for ch in text:
        x, y, w, h, xo, yo, adv = chars[ord(ch)]
        pen += kern.get((prev, ord(ch)), 0)
        if w and h:
            out.alpha_composite(page.crop((x, y, x + w, y + h)), (max(0, pen + xo), yo))
        pen += adv
        prev = ord(ch)
    return out.crop((0, 0, max(1, pen), line_h))


def mock_levels(res, frames):
    screen = Image.new("RGBA", (1136, 640), (0, 0, 0, 255))
    put(screen, frames["sand.png"], 0, 0, 1.0, (0, 0))
    stations = [(150, 552), (370, 552), (590, 552), (810, 552), (955, 404), (735, 404), (515, 404)]
    for k, (x, y) in enumerate(stations):
        if k < 3:
            put(screen, frames["map.png"], x, y)
        else:
            put(screen, frames["map_locked.png"], x, y)
            put(screen, frames["lock.png"], x, y)
        put(screen, frames["pedos.png"].rotate(-90 if k < 3 else 90, expand=True), x + 106 if k < 4 else x - 106, y)
    put(screen, Image.open(os.path.join(res, "wooden_home_level.png")).convert("RGBA"), 1061, 565, 0.5)
    put(screen, Image.open(os.path.join(res, "star.png")).convert("RGBA"), 568, 250, 0.25)
    put(screen, fnt_text(res, "CONGRATULATIONS!"), 568, 160, 1.5)
    put(screen, fnt_text(res, " Tarravel  Typography AVA jump, gyp"), 568, 90, 1.0)
    return screen


def mock_menu(res):
    """The menu without its tile-map backdrop (another tool makes it): backgrounds, clouds, the
    camp pieces at the backdrop scale 2, the play button and the title."""
    img = lambda rel: Image.open(os.path.join(res, rel)).convert("RGBA")
    screen = Image.new("RGBA", (1136, 640), (0, 0, 0, 255))
    put(screen, img("textures/gameSky.png"), 0, 500)
    put(screen, img("textures/gameSky.png"), 1024, 500)
    put(screen, img("textures/gameLandCloud.png"), 0, 250)
    put(screen, img("textures/gameLandCloud.png"), 1024, 250)
    clouds = img("textures/clouds.png")
    for k in range(2):
        put(screen, clouds, k * (clouds.width - 1), 640 - clouds.height, 1.0, (0, 0))
    ImageDraw.Draw(screen).rectangle((0, 640 - 250, 1136, 640), fill=(120, 84, 60, 255))
    put(screen, img("signal.png"), 768, 310, 2)
    put(screen, img("campPlayer.png"), 318, 285, 2)
    put(screen, img("bonfire.png"), 418, 270, 2)
    put(screen, img("kayik.png"), 758, 30, 2)
    put(screen, img("wooden_play_main.png"), 568, 490, 2)
    put(screen, fnt_text(res, " Tarravel"), 758, 340, 2)
    return screen


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    out_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "contact_sheet.png")
    sheets_dir = os.path.join(res, "spriteSheets")
    rows = []
    for name in sorted(os.listdir(sheets_dir)):
        if not name.endswith(".plist"):
            continue
        with open(os.path.join(sheets_dir, name), "rb") as f:
            pl = plistlib.load(f)
        page = Image.open(os.path.join(sheets_dir, pl["metadata"]["textureFileName"])).convert("RGBA")
        frames = [(n, rebuild(page, pl["frames"][n])) for n in sorted(pl["frames"], key=natural)]
        rows.append((name, frames))

    all_frames = {n: f for _, frames in rows for n, f in frames}
    out_dir = os.path.dirname(out_path)
    os.makedirs(out_dir, exist_ok=True)
    mock_game(res, all_frames).save(os.path.join(out_dir, "mock_game.png"))
    mock_levels(res, all_frames).save(os.path.join(out_dir, "mock_levels.png"))
    mock_menu(res).save(os.path.join(out_dir, "mock_menu.png"))

    max_w = 1800
    cell_pad, label_h = 8, 14
    layout, y = [], 0
    for sheet, frames in rows:
        y += 20
        x, line_h = 0, 0
        for n, img in frames:
            w, h = img.size
            scale = min(1.0, 400 / w)
            w, h = int(w * scale), int(h * scale)
            if x + w + cell_pad > max_w:
                x, y = 0, y + line_h + label_h + cell_pad
                line_h = 0
            layout.append((sheet, n, img, x, y, w, h))
            x += w + cell_pad
            line_h = max(line_h, h)
        y += line_h + label_h + cell_pad
    sheet_img = Image.new("RGBA", (max_w, y + 10), (138, 190, 232, 255))
    d = ImageDraw.Draw(sheet_img)
    seen = set()
    for sheet, n, img, x, y0, w, h in layout:
        if sheet not in seen:
            seen.add(sheet)
            d.text((4, y0 - 16), sheet, fill=(20, 20, 20, 255))
        if img.size != (w, h):
            img = img.resize((w, h), Image.LANCZOS)
        d.rectangle((x, y0, x + w - 1, y0 + h - 1), outline=(90, 130, 170, 255))
        sheet_img.alpha_composite(img, (x, y0))
        d.line((x, y0 + h - 1, x + w - 1, y0 + h - 1), fill=(200, 40, 40, 255))
        d.text((x, y0 + h + 1), n, fill=(20, 20, 20, 255))
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    sheet_img.save(out_path)
    print(out_path)


if __name__ == "__main__":
    main()
