#!/usr/bin/env bash
# Seeds of the sound_decode target: the game's click effect and two tiny tones made with sox.
set -euo pipefail
cd "$(dirname "$0")/sound_decode"
cp ../../../resources/sfx/click.caf click.caf
sox -n -r 8000 -b 8 -c 1 tone8.wav synth 0.02 sine 440
sox -n -r 8000 -b 16 -c 2 -t ogg tone.ogg synth 0.05 sine 440
