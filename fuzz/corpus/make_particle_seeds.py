#!/usr/bin/python3
"""Writes the seed corpus of the particle_plist fuzz target: gravity and radius emitters, a texture
by name, embedded zlib and gzip images (the presets' built-in spot) and a few broken lists."""
import base64
import gzip
import os
import plistlib
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from make_fire_png import png  # noqa: E402

BASE = {
    "maxParticles": 30, "emitterType": 0, "particleLifespan": 1.5, "particleLifespanVariance": 0.5,
    "duration": -1, "angle": 90, "angleVariance": 20, "speed": 60, "speedVariance": 10,
    "gravityx": 0, "gravityy": -40, "radialAcceleration": 5, "tangentialAcceleration": 3,
    "startParticleSize": 20, "finishParticleSize": -1, "blendFuncSource": 770,
    "blendFuncDestination": 1, "startColorRed": 1, "startColorAlpha": 1, "finishColorAlpha": 0,
    "sourcePositionx": 160, "sourcePositiony": 240, "sourcePositionVariancex": 10,
    "rotationStart": 0, "rotationEnd": 90, "rotationIsDir": True,
}


def write(name, value=None, raw=None):
    os.makedirs(os.path.join(HERE, "particle_plist"), exist_ok=True)
    data = raw if raw is not None else plistlib.dumps(value, fmt=plistlib.FMT_XML)
    with open(os.path.join(HERE, "particle_plist", name), "wb") as f:
        f.write(data)


def main():
    write("gravity.plist", BASE)
    write("radius.plist", dict(BASE, emitterType=1, maxRadius=100, maxRadiusVariance=10, minRadius=-1,
                               rotatePerSecond=180, rotatePerSecondVariance=30))
    write("named_texture.plist", dict(BASE, textureFileName="fire.png"))
    image = png()
    write("embedded_zlib.plist", dict(BASE, textureFileName="spot_z.png",
                                      textureImageData=base64.b64encode(zlib.compress(image)).decode()))
    write("embedded_gzip.plist", dict(BASE, textureImageData=base64.b64encode(gzip.compress(image)).decode()))
    write("no_life.plist", dict(BASE, particleLifespan=0, particleLifespanVariance=0))
    write("bad_emitter.plist", dict(BASE, emitterType=7))
    write("huge.plist", dict(BASE, maxParticles=99999))
    write("truncated.plist", raw=plistlib.dumps(BASE, fmt=plistlib.FMT_XML)[:300])


if __name__ == "__main__":
    main()
