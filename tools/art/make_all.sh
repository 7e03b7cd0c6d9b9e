#!/usr/bin/env bash
# Remakes every generated asset under resources/ (images, sprite sheets, PVR, font, sounds,
# music) and checks the result. Deterministic: fixed seeds, no timestamps in the outputs.
set -euo pipefail
cd "$(dirname "$0")"
PY=/usr/bin/python3  # Debian's Python, which has Pillow and numpy
$PY images.py
$PY make_sheets.py
$PY font.py
$PY colour_picker.py
$PY sfx.py
$PY music.py
$PY check_assets.py
