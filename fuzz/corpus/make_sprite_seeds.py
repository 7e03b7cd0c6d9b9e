#!/usr/bin/python3
"""Writes the seed corpora of the sprite_sheet and animation_list fuzz targets: one sprite sheet
per format (with trimmed, rotated and aliased frames) and animation lists in both formats."""
import os
import plistlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, value, fmt=plistlib.FMT_XML):
    os.makedirs(os.path.join(HERE, kind), exist_ok=True)
    data = plistlib.dumps(value, fmt=fmt)
    with open(os.path.join(HERE, kind, name), "wb") as f:
        f.write(data)


def sheets():
    fmt0 = {
        "quad.png": {"x": 0, "y": 0, "width": 16, "height": 16, "offsetX": 0, "offsetY": 0,
                     "originalWidth": 16, "originalHeight": -16},
        "trimmed.png": {"x": 16.5, "y": 0, "width": 16, "height": 8, "offsetX": 1, "offsetY": -1,
                        "originalWidth": 20, "originalHeight": 12},
    }
    fmt12 = {
        "quad.png": {"frame": "{{0,0},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}"},
        "trimmed.png": {"frame": "{{16,0},{16,8}}", "offset": "{1,-1}", "sourceSize": "{20,12}"},
        "rotated.png": {"frame": "{{0,16},{16,32}}", "offset": "{0,0}", "sourceSize": "{16,32}",
                        "rotated": True},
    }
    fmt3 = {
        "quad.png": {"spriteSize": "{16,16}", "spriteOffset": "{0,0}", "spriteSourceSize": "{16,16}",
                     "textureRect": "{{0,0},{16,16}}", "textureRotated": False,
                     "aliases": ["square", "box"]},
        "rotated.png": {"spriteSize": "{16,32}", "spriteOffset": "{0,0}", "spriteSourceSize": "{16,32}",
                        "textureRect": "{{0,16},{32,16}}", "textureRotated": True, "aliases": ["turned"]},
    }
    write("sprite_sheet", "format0.plist", {"frames": fmt0})
    write("sprite_sheet", "format1.plist", {"frames": fmt12, "metadata": {"format": 1}})
    write("sprite_sheet", "format2.plist",
          {"frames": fmt12, "metadata": {"format": 2, "textureFileName": "sheet.png"}})
    write("sprite_sheet", "format3.plist",
          {"frames": fmt3, "metadata": {"format": 3, "textureFileName": "sub/sheet.png"}})
    write("sprite_sheet", "format3.bplist", {"frames": fmt3, "metadata": {"format": 3}}, plistlib.FMT_BINARY)


def animations():
    v1 = {"animations": {"run": {"frames": ["run0.png", "run1.png", "missing.png"], "delay": 0.1},
                         "gone": {"frames": ["missing.png"], "delay": 0.2}}}
    v2 = {
        "properties": {"format": 2, "spritesheets": ["format2.plist"]},
        "animations": {
            "run": {"frames": [{"spriteframe": "run0.png", "delayUnits": 1},
                               {"spriteframe": "run2.png", "delayUnits": 2,
                                "notification": {"step": "left"}}],
                    "delayPerUnit": 0.05, "loops": 0, "restoreOriginalFrame": True},
            "coin": {"frames": [{"spriteframe": "coin.png"}], "delayPerUnit": 0.1},
            "empty": {"frames": [{"spriteframe": "missing.png", "delayUnits": 3}], "loops": "3"},
        },
    }
    write("animation_list", "format1.plist", v1)
    write("animation_list", "format2.plist", v2)
    write("animation_list", "format2.bplist", v2, plistlib.FMT_BINARY)


sheets()
animations()
