#!/usr/bin/env python3
"""Writes the seed corpus of the tmx fuzz target into fuzz/corpus/tmx/: the game's map3 and small
maps covering raw, zlib and gzip layers, flags, isometric and hexagonal maps, properties, tile
properties, objects and polygons, an external tileset element, a CSV layer and layers whose
data does not decode."""
import base64
import gzip
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "tmx")


def data(gids, compression):
    raw = struct.pack("<%dI" % len(gids), *gids)
    if compression == "zlib":
        raw = zlib.compress(raw)
    elif compression == "gzip":
        raw = gzip.compress(raw, mtime=0)
    attrs = 'encoding="base64"' + (' compression="%s"' % compression if compression else "")
    return "<data %s>%s</data>" % (attrs, base64.b64encode(raw).decode("ascii"))


def tmx(body, orientation="orthogonal", w=4, h=2):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.0" orientation="%s" width="%d" '
            'height="%d" tilewidth="32" tileheight="32">\n'
            ' <properties><property name="k" value="v"/></properties>\n'
            ' <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" spacing="2" margin="1">\n'
            '  <image source="tiles.png"/>\n'
            '  <tile id="0"><properties><property name="solid" value="1"/></properties></tile>\n'
            ' </tileset>\n%s</map>\n' % (orientation, w, h, body))


GIDS = [1, 2, 0, 3, 0x80000004, 0x40000005, 0x20000006, 0]
OBJECTS = (' <objectgroup name="coins" x="1" y="0">\n'
           '  <object name="c1" type="coin" x="32" y="0" width="32" height="32">'
           '<properties><property name="v" value="5"/></properties></object>\n'
           '  <object x="0" y="0"><polygon points="0,0 32,0 32,-16"/></object>\n'
           ' </objectgroup>\n')


def layer(compression, name="l", extra=""):
    return ' <layer name="%s" width="4" height="2"%s>%s</layer>\n' % (name, extra, data(GIDS, compression))


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "raw.tmx": tmx(layer("") + OBJECTS),
        "zlib.tmx": tmx(layer("zlib", extra=' opacity="0.5" visible="0"') + OBJECTS),
        "gzip.tmx": tmx(layer("gzip") + layer("", name="second")),
        "isometric.tmx": tmx(layer("zlib"), orientation="isometric"),
        "hexagonal.tmx": tmx(layer("zlib"), orientation="hexagonal"),
        "external.tmx": tmx(' <tileset firstgid="20" source="ts.tsx"/>\n' + layer("zlib")),
        "csv.tmx": tmx(' <layer name="c" width="4" height="2"><data encoding="csv">1,2,0,3,4,5,6,0</data>'
                       '</layer>\n' + layer("")),
        "damaged.tmx": tmx(layer("zlib", name="before")
                           + ' <layer name="d" width="4" height="2"><data encoding="base64" compression="zlib">'
                           'AQAAAAIAAAA=</data></layer>\n'
                           + ' <layer name="u" width="4" height="2"><data encoding="base64" compression="bz2">'
                           'AQAAAA==</data></layer>\n' + layer("gzip", name="after") + OBJECTS),
    }
    for name, text in seeds.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
    shutil.copy(os.path.join(ROOT, "resources", "tmx", "map3.tmx"), os.path.join(OUT, "map3.tmx"))


if __name__ == "__main__":
    main()
