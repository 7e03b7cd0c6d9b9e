#!/usr/bin/python3
"""Writes the seed corpus of the ccbi fuzz target: valid scene-editor documents (header, string
cache, sequences with callback and sound channels, animated properties of every keyframe kind,
properties of every type the plain-node loaders read, children, an embedded-document placeholder)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Writer:
    def __init__(self, strings, js=False):
        self.out = bytearray()
        self.strings = strings
        self.out += b"ibcc"
        self.uint(5)
        self.out.append(1 if js else 0)
        self.uint(len(strings))
        for s in strings:
            b = s.encode()
            self.out += bytes([len(b) >> 8, len(b) & 0xFF]) + b

    def gamma(self, c):
        """Elias-gamma code, least significant bit first within each byte, byte aligned."""
        n = c.bit_length() - 1
        bits = [0] * n + [(c >> a) & 1 for a in range(n, -1, -1)]
        for i in range(0, len(bits), 8):
            self.out.append(sum(b << k for k, b in enumerate(bits[i:i + 8])))

    def uint(self, v):
        self.gamma(v + 1)

    def sint(self, v):
        self.gamma(v * 2 + 1 if v >= 0 else -v * 2)

    def real(self, f):
        short = {0.0: 0, 1.0: 1, -1.0: 2, 0.5: 3}
        if f in short:
            self.out.append(short[f])
        elif float(f).is_integer() and abs(f) < 1 << 20:
            self.out.append(4)
            self.sint(int(f))
        else:
            self.out.append(5)
            self.out += struct.pack("<f", f)

    def str(self, s):
        self.uint(self.strings.index(s))

    def prop(self, ptype, name, platform=0):
        self.uint(ptype)
        self.str(name)
        self.out.append(platform)


def simple():
    w = Writer(["CCNode", "position", "tag"])
    w.uint(0)
    w.sint(-1)
    w.str("CCNode")
    w.uint(0)
    w.uint(0)
    w.uint(2)
    w.uint(0)
    w.prop(0, "position")
    w.real(10.0)
    w.real(2.5)
    w.uint(4)
    w.prop(6, "tag")
    w.sint(-7)
    w.uint(0)
    return w.out


def animated(js=False):
    names = ["CCNode", "intro", "loop", "onDone", "ding.wav", "position", "scale", "rotation",
             "opacity", "color", "visible", "skew", "contentSize", "anchorPoint", "speed",
             "title", "flag", "CCBFile", "ccbFile", "other.ccbi", "ctrl"]
    w = Writer(names, js)
    w.uint(2)
    for seq_id, name, chained in ((0, "intro", 1), (1, "loop", 1)):
        w.real(2.0)
        w.str(name)
        w.uint(seq_id)
        w.sint(chained)
        w.uint(1)
        w.real(1.0)
        w.str("onDone")
        w.uint(1)
        w.uint(1)
        w.real(0.5)
        w.str("ding.wav")
        w.real(1.0)
        w.real(0.0)
        w.real(1.0)
    w.sint(0)
    w.str("CCNode")
    if js:
        w.str("ctrl")
    w.uint(0)
    w.uint(1)
    w.uint(0)
    props = [("position", 0, lambda: (w.real(1.0), w.real(2.0))),
             ("scale", 4, lambda: (w.real(2.0), w.real(0.5))),
             ("rotation", 5, lambda: w.real(350.0)),
             ("opacity", 12, lambda: w.out.append(128)),
             ("color", 13, lambda: w.out.extend(b"\x10\x20\x30")),
             ("visible", 9, lambda: w.out.append(1)),
             ("skew", 27, lambda: (w.real(3.0), w.real(4.0)))]
    w.uint(len(props))
    for name, ptype, value in props:
        w.str(name)
        w.uint(ptype)
        w.uint(3)
        for i, easing in enumerate((0, 2, 13)):
            w.real(float(i))
            w.uint(easing)
            if 2 <= easing <= 7:
                w.real(2.0)
            value()
    regular = [(0, "position", lambda: (w.real(5.0), w.real(6.0), w.uint(1))),
               (4, "scale", lambda: (w.real(1.0), w.real(1.0), w.uint(1))),
               (5, "rotation", lambda: w.real(10.0)),
               (9, "visible", lambda: w.out.append(1)),
               (1, "contentSize", lambda: (w.real(50.0), w.real(25.0), w.uint(1))),
               (2, "anchorPoint", lambda: (w.real(0.5), w.real(0.5))),
               (7, "speed", lambda: w.real(3.25)),
               (24, "title", lambda: w.str("title")),
               (9, "flag", lambda: w.out.append(0)),
               (27, "skew", lambda: (w.real(1.0), w.real(0.0)))]
    w.uint(len(regular))
    w.uint(1)
    for ptype, name, value in regular:
        w.prop(ptype, name)
        value()
    w.prop(6, "tag" if "tag" in names else "speed")
    w.sint(3)
    w.uint(2)
    w.str("CCNode")
    if js:
        w.str("ctrl")
    w.uint(1)
    w.str("title")
    w.uint(0)
    w.uint(0)
    w.uint(0)
    w.uint(0)
    w.str("CCBFile")
    if js:
        w.str("ctrl")
    w.uint(0)
    w.uint(0)
    w.uint(1)
    w.uint(0)
    w.prop(23, "ccbFile")
    w.str("other.ccbi")
    w.uint(0)
    return w.out


def main():
    out = os.path.join(HERE, "ccbi")
    os.makedirs(out, exist_ok=True)
    for name, data in (("simple.ccbi", simple()), ("animated.ccbi", animated()),
                       ("js_controlled.ccbi", animated(js=True))):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
