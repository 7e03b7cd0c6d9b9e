#!/usr/bin/env bash
# Seeds of the music_decode target: short tones made with sox in the formats music comes in.
set -euo pipefail
cd "$(dirname "$0")/music_decode"
sox -n -r 8000 -b 16 -c 2 -t ogg tone.ogg synth 0.3 sine 440
sox -n -r 8000 -b 16 -c 1 tone.wav synth 0.3 sine 440
sox -n -r 8000 -c 1 -t mp3 tone.mp3 synth 0.3 sine 440
sox -n -r 11025 -b 16 -c 1 tone.flac synth 0.1 sine 220
