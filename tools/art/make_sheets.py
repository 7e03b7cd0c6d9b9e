#!/usr/bin/python3
"""Writes the four sprite sheets and the PVR copy of the runner's page."""
import os

import enemies
import levelselect
import pickups
import runner
from common import RES, write_sheet
from pvrccz import write_pvr_ccz


def main():
    # Runner and enemies are trimmed: their figures leave much of the canvas empty.
    write_sheet("spriteSheets/clips-hd.plist", runner.frames(), trim=True, page_width=1024)
    write_sheet("spriteSheets/coin_sheet.plist", pickups.frames(), page_width=256)
    write_sheet("spriteSheets/enemies.plist", enemies.frames(), trim=True, page_width=512)
    write_sheet("spriteSheets/sprites.plist", levelselect.frames(), page_width=1140, pot=False)
    write_pvr_ccz(os.path.join(RES, "spriteSheets/clips-hd.png"), os.path.join(RES, "spriteSheets/clips-hd.pvr.ccz"))


if __name__ == "__main__":
    main()
