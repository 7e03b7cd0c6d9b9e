#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target into fuzz/corpus/<target>/."""
import gzip
import io
import os
import plistlib
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data)


sheet = {
    "frames": {
        "hero%d.png" % i: {
            "frame": "{{%d,0},{32,48}}" % (i * 32),
            "offset": "{0,0}",
            "rotated": i % 2 == 0,
            "sourceSize": "{32,48}",
            "index": i,
            "scale": 0.5,
        }
        for i in range(3)
    },
    "metadata": {"format": 2, "textureFileName": "hero.png", "tags": ["a", "caf\u00e9"]},
}
put("plist_xml", "sheet.plist", plistlib.dumps(sheet, fmt=plistlib.FMT_XML))
put("plist_xml", "array.plist", plistlib.dumps(["x", 1, 2.5, True, b"data"], fmt=plistlib.FMT_XML))
put("plist_binary", "sheet.bplist", plistlib.dumps(sheet, fmt=plistlib.FMT_BINARY)[8:])
put("plist_binary", "array.bplist", plistlib.dumps(["x", "\u20ac", 1, 2.5, True], fmt=plistlib.FMT_BINARY)[8:])

text = b"".join(b"tile %d;" % (i * 7919 % 1000) for i in range(200))
put("inflate", "zlib", b"\x10" + zlib.compress(text))
put("inflate", "gzip", b"\x01" + gzip.compress(text))
put("ccz", "plain.ccz", b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(text)) + zlib.compress(text))
put("base64", "text", "TWFu\nTWE=\n")
put("base64", "layer", __import__("base64").b64encode(zlib.compress(text)).decode())

buf = io.BytesIO()
with zipfile.ZipFile(buf, "w") as z:
    z.writestr("a.txt", "first entry")
    z.writestr("Maps/level1.tmx", "<map/>", compress_type=zipfile.ZIP_DEFLATED)
put("zip_entry", "pack.zip", buf.getvalue())

put("sax", "map.tmx", '<?xml version="1.0"?><map w="3" h="2"><layer name="ground"><data encoding="base64">'
    "AAAA</data></layer><!-- c --><objectgroup/></map>")
put("utf", "mixed", "a\u00e9\u20ac\U0001F600".encode("utf-8") + b"\xe2\x82\x80\xff\xd8\x00")
