#!/usr/bin/env bash
# Makes the sounds and movies of the sample levels (scripts/make_level_data.py)
# from nothing but sox and ffmpeg's own generators: two bird calls for the
# village's ambient sounds, the night's cricket bed, and the short movies
# the clock plays when day breaks and when night falls. The outputs are
# committed; run this again only to change them.
#   scripts/make-level-media.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/soundfx/ambient data/music data/movies

# Bird calls: quick rising and falling chirps, 16-bit mono for 3D placement.
sox -R -n -r 22050 -b 16 -c 1 data/soundfx/ambient/bird1.wav \
    synth 0.09 sine 2600-3600 synth 0.09 sine 3400-2800 fade t 0 0.09 0.03 repeat 3 gain -6
sox -R -n -r 22050 -b 16 -c 1 data/soundfx/ambient/bird2.wav \
    synth 0.35 sine 1800-2400 tremolo 18 60 fade t 0.02 0.35 0.1 gain -8

# Crickets at night: a pulsing high tone over faint noise.
sox -R -n -r 22050 -c 1 -C 0 data/music/ambient_night.ogg \
    synth 4 sine 4200 tremolo 24 90 synth 4 pinknoise mix tremolo 0.5 40 fade q 0.5 4 0.5 gain -18

# Day breaks, night falls: a second of colour washing over the screen,
# DivX-style MPEG-4 video in AVI files. Every output is the same byte for
# byte on each run (sox -R, ffmpeg bitexact).
movie() {
    ffmpeg -v error -y \
        -f lavfi -i "color=c=$1:size=160x120:rate=25:duration=1.2,fade=t=in:st=0:d=0.4,fade=t=out:st=0.8:d=0.4" \
        -c:v mpeg4 -vtag DIVX -q:v 8 -an \
        -fflags +bitexact -flags:v +bitexact -f avi \
        "$2" </dev/null
}
movie 0xf0b050 data/movies/daytime.divX
movie 0x203070 data/movies/nighttime.divX
