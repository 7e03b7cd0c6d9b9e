#!/usr/bin/env bash
# Seeds of the music_decode target: short tones made with sox in the formats music comes in.
set -euo pipefail
cd "$(dirname "$0")/music_decode"
sox -n -r 8000 -b 16 -c 2 -t ogg tone.ogg synth 0.3 sine 440
sox -n -r 8000 -b 16 -c 1 tone.wav synth 0.3 sine 440
sox -n -r 8000 -c 1 -t mp3 tone.mp3 synth 0.3 sine 440
sox -n -r 11025 -b 16 -c 1 tone.flac synth 0.1 sine 220
# Looping files of a frame or a few at a very high rate: a chunk holds hundreds of thousands of
# passes over them. 16-bit stereo PCM WAV, 48 and 60 bytes.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
tiny_wav() {  # rate frames file
  local bytes=$(($2 * 4))
  { printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16; printf '\x01\x00\x02\x00'
    le32 "$1"; le32 $(($1 * 4)); printf '\x04\x00\x10\x00data'; le32 "$bytes"
    head -c "$bytes" /dev/zero | tr '\0' '\100'; } >"$3"
}
tiny_wav 768000 1 one-frame-768k.wav
tiny_wav 568000 4 four-frames-568k.wav
