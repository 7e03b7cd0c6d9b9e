#!/usr/bin/python3
"""Writes the seed corpora of the image and pvr fuzz targets (small valid files of each kind)."""
import io
import os
import struct

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, data):
    os.makedirs(os.path.join(HERE, kind), exist_ok=True)
    with open(os.path.join(HERE, kind, name), "wb") as f:
        f.write(data)


def encoded(image, fmt, **options):
    out = io.BytesIO()
    image.save(out, fmt, **options)
    return out.getvalue()


def images():
    rgba = Image.new("RGBA", (3, 2))
    rgba.putdata([(255, 0, 0, 128), (0, 255, 0, 255), (0, 0, 255, 0), (9, 9, 9, 9), (1, 2, 3, 4), (200, 100, 50, 25)])
    write("image", "rgba.png", encoded(rgba, "PNG"))
    write("image", "palette.png", encoded(rgba.convert("P"), "PNG", transparency=0))
    write("image", "gray.png", encoded(rgba.convert("L"), "PNG"))
    write("image", "rgb.jpg", encoded(rgba.convert("RGB"), "JPEG", quality=90))
    write("image", "progressive.jpg", encoded(rgba.convert("RGB"), "JPEG", progressive=True))
    write("image", "rgba.tiff", encoded(rgba, "TIFF"))
    write("image", "deflate.tiff", encoded(rgba, "TIFF", compression="tiff_deflate"))
    write("image", "lossless.webp", encoded(rgba, "WEBP", lossless=True))
    write("image", "lossy.webp", encoded(rgba.convert("RGB"), "WEBP", quality=50))


def pvr_v2(width, height, code, data, alpha=0xFF):
    header = struct.pack("<13I", 52, height, width, 0, code, len(data), 32, 0, 0, 0, alpha, 0x21525650, 1)
    return header + data


def pvr_v3(width, height, fmt, levels, data, flags=0, metadata=b""):
    header = struct.pack("<4sIQIIIIIIIII", b"PVR\x03", flags, fmt, 0, 0, height, width, 1, 1, 1, levels,
                         len(metadata))
    return header + metadata + data


def pvrs():
    write("pvr", "v2_rgba8888_mips.pvr", pvr_v2(4, 4, 0x12, bytes(range(96))))
    write("pvr", "v2_rgb565.pvr", pvr_v2(2, 2, 0x13, bytes(8), alpha=0))
    write("pvr", "v2_la88.pvr", pvr_v2(2, 2, 0x17, bytes(8)))
    write("pvr", "v3_rgba8888.pvr", pvr_v3(2, 2, 0x0808080861626772, 2, bytes(32), flags=2, metadata=b"META" * 3))
    write("pvr", "v3_a8.pvr", pvr_v3(4, 4, 0x0000000800000061, 1, bytes(16)))


if __name__ == "__main__":
    images()
    pvrs()
