#!/usr/bin/python3
"""Renders a map's layout to a PNG: its tiles, its object rectangles coloured by group, and the
route the level checker's bot takes from the start.

    /usr/bin/python3 tools/levels/render_map.py MAP.tmx [--out /tmp/NAME.png] [--strip 2048]
        [--scale 0.5] [--from X] [--to X] [--no-route]

Long maps are cut into strips of --strip map pixels stacked top to bottom.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import check_levels as chk  # noqa: E402
import levelsim as sim  # noqa: E402
import tmxfile  # noqa: E402

COLOURS = {
    "0-Terrains": (255, 255, 255),
    "1-Fall Zones": (40, 60, 255),
    "2-Check Points": (40, 220, 60),
    "3-Items": (255, 210, 0),
    "4-Static Enemies": (255, 40, 40),
    "6-Level Done": (230, 40, 230),
}
SKY = (150, 196, 232, 255)


def draw_tiles(tmx, canvas):
    sheets = {}
    for layer in tmx.layers:
        if layer.gids is None or not layer.visible:
            continue
        for i, gid in enumerate(layer.gids):
            if not gid:
                continue
            ts = [t for t in tmx.tilesets if t.firstgid <= gid & tmxfile.GID_MASK][-1]
            if ts.image_path not in sheets:
                sheets[ts.image_path] = Image.open(ts.image_path).convert("RGBA")
            x, y, w, h = ts.rect_for_gid(gid)
            tile = sheets[ts.image_path].crop((x, y, x + w, y + h))
            cx, cy = (i % layer.width) * tmx.tilewidth, (i // layer.width) * tmx.tileheight
            canvas.alpha_composite(tile, (cx, cy))


def draw_objects(tmx, canvas):
    over = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(over)
    for name, objects in tmx.groups.items():
        c = COLOURS.get(name, (0, 0, 0))
        for o in objects:
            box = (o.x, o.y, o.x + o.width - 1, o.y + o.height - 1)
            if name == "3-Items":
                d.ellipse(box, fill=c + (200,), outline=(120, 90, 0, 255))
            else:
                d.rectangle(box, fill=c + (50 if name == "0-Terrains" else 90,), outline=c + (255,))
            if o.name and name != "0-Terrains":
                d.text((o.x + 2, o.y - 11), o.name, fill=c + (255,))
    canvas.alpha_composite(over)


def route(path):
    """Centre positions of the bot's run from the start, in map pixels."""
    rep = chk.check_map(path)
    plan = getattr(rep, "plan", None)
    if not plan:
        return [], rep
    tmx, _ = tmxfile.read_tmx(path)
    world = chk.Level(tmx).world()
    points, _ = sim.replay(world, world.spawn(0.0), plan)
    return [(x * 16, tmx.pixel_height - y * 16) for x, y in points], rep


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("map")
    ap.add_argument("--out")
    ap.add_argument("--strip", type=int, default=2048)
    ap.add_argument("--scale", type=float, default=0.5)
    ap.add_argument("--from", dest="x0", type=int, default=0)
    ap.add_argument("--to", dest="x1", type=int)
    ap.add_argument("--no-route", action="store_true")
    args = ap.parse_args(argv)
    tmx, errors = tmxfile.read_tmx(args.map)
    if tmx is None:
        print("\n".join(m for _, m in errors))
        return 1
    canvas = Image.new("RGBA", (tmx.pixel_width, tmx.pixel_height), SKY)
    draw_tiles(tmx, canvas)
    draw_objects(tmx, canvas)
    if not args.no_route:
        points, rep = route(args.map)
        print(rep.lines()[0])
        if points:
            ImageDraw.Draw(canvas).line(points, fill=(0, 0, 0, 255), width=2)
    x1 = min(args.x1 or tmx.pixel_width, tmx.pixel_width)
    strips = [(x, min(x + args.strip, x1)) for x in range(args.x0, x1, args.strip)]
    gap = 12
    h = tmx.pixel_height
    out = Image.new("RGBA", (args.strip, len(strips) * (h + gap)), (40, 40, 40, 255))
    for i, (a, b) in enumerate(strips):
        out.alpha_composite(canvas.crop((a, 0, b, h)), (0, i * (h + gap)))
        ImageDraw.Draw(out).text((4, i * (h + gap) + 2), "x %d" % a, fill=(0, 0, 0, 255))
    if args.scale != 1:
        out = out.resize((int(out.width * args.scale), int(out.height * args.scale)), Image.LANCZOS)
    dest = args.out or os.path.join("/tmp", os.path.splitext(os.path.basename(args.map))[0] + ".png")
    out.save(dest)
    print(dest)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
