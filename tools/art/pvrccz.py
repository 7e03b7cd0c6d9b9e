#!/usr/bin/python3
"""Converts a PNG into an uncompressed PVR v3 texture (RGBA8888, one level) wrapped in ".ccz".

PVR v3 header (52 bytes, little-endian): "PVR" 3, flags 0 (colours not premultiplied, as in the
PNG), pixel format 0x0808080861626772 (r, g, b, a, 8 bits each), colour space 0, channel type 0,
height, width, depth 1, surfaces 1, faces 1, mipmaps 1, metadata length 0; rows top first.
".ccz" header (16 bytes, big-endian): "CCZ!", compression 0 (zlib), version 2, reserved 0,
uncompressed length; then one zlib stream.

usage: pvrccz.py in.png out.pvr.ccz
"""
import struct
import sys
import zlib

from PIL import Image

PVR3_RGBA8888 = 0x0808080861626772


def pvr_v3(img):
    img = img.convert("RGBA")
    w, h = img.size
    header = struct.pack("<4sIQIIIIIIIII", b"PVR\x03", 0, PVR3_RGBA8888, 0, 0, h, w, 1, 1, 1, 1, 0)
    return header + img.tobytes()


def ccz(payload):
    return struct.pack(">4sHHII", b"CCZ!", 0, 2, 0, len(payload)) + zlib.compress(payload, 9)


def write_pvr_ccz(png_path, out_path):
    with Image.open(png_path) as img:
        data = ccz(pvr_v3(img))
    with open(out_path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_pvr_ccz(sys.argv[1], sys.argv[2])
