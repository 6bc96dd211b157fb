#!/usr/bin/env bash
# Makes the small sample sounds, music and movie under data/ from nothing
# but sox and ffmpeg's own generators, so that the game has media to play
# without any outside material. The outputs are committed; run this again
# only to change them.
#   scripts/make-sample-media.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/soundfx data/music data/movies

# Interface sounds: 16-bit mono, as the sound device places them in 3D.
sox -n -r 22050 -b 16 -c 1 data/soundfx/beep.wav synth 0.08 sine 880 fade t 0 0.08 0.03
sox -n -r 22050 -b 16 -c 1 data/soundfx/beep2.wav synth 0.12 sine 660 sine 990 fade t 0 0.12 0.05 remix 1,2 gain -3

# The game's fixed sounds: coins, a chest, a skill gained, bonuses.
mkdir -p data/soundfx/bonus
sox -n -r 22050 -b 16 -c 1 data/soundfx/coins1.wav synth 0.06 sine 2400 synth 0.06 sine 3100 fade t 0 0.06 0.03 repeat 2
sox -n -r 22050 -b 16 -c 1 data/soundfx/coins2.wav synth 0.05 sine 2800 fade t 0 0.05 0.02 repeat 4
sox -n -r 22050 -b 16 -c 1 data/soundfx/cabinet.wav synth 0.25 brownnoise lowpass 600 fade t 0.01 0.25 0.1
sox -n -r 22050 -b 16 -c 1 data/soundfx/skillup.wav synth 0.4 sine 440-880 fade t 0 0.4 0.1 gain -3
sox -n -r 22050 -b 16 -c 1 data/soundfx/bonus/combine.wav synth 0.15 square 330 synth 0.15 sine 660 fade t 0 0.15 0.05 gain -6
sox -n -r 22050 -b 16 -c 1 data/soundfx/bonus/journal_update.wav synth 0.3 pluck E5 fade t 0 0.3 0.1
sox -n -r 22050 -b 16 -c 1 data/soundfx/bonus/score.wav synth 0.2 pluck C6 fade t 0 0.2 0.05

# A short looping tune of plucked notes, and a wind-like ambient bed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
notes=(C4 E4 G4 C5 A3 C4 E4 A4)
for i in "${!notes[@]}"; do
    sox -n -r 22050 -c 1 "$work/note$i.wav" synth 0.5 pluck "${notes[$i]}"
done
sox "$work"/note?.wav -C 0 data/music/theme.ogg gain -6
sox -n -r 22050 -c 1 -C 0 data/music/ambient_wind.ogg synth 4 brownnoise tremolo 0.3 60 fade q 0.5 4 0.5 gain -12

# The logo movie: the test pattern with a tone, DivX-style MPEG-4 video in
# an AVI file, reproducible byte for byte.
ffmpeg -v error -y \
    -f lavfi -i testsrc=size=160x120:rate=25:duration=2 \
    -f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 \
    -c:v mpeg4 -vtag DIVX -q:v 8 -c:a adpcm_ms \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -f avi \
    data/movies/logo.divX </dev/null
