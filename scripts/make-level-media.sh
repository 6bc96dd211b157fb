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

# Day breaks, night falls: a short scene the clock shows over the level
# (it stands still meanwhile), so it comes in from black and goes back to
# black, never a flash of flat colour. At dawn the sun climbs out of a dark
# horizon while the sky turns from night blue to morning blue over a gold
# rim; at dusk it sinks as the sky darkens. Each pixel is worked out by
# ffmpeg's geq filter from its place (X, Y) and the time (T); DivX-style
# MPEG-4 video in AVI files, small and the same byte for byte on each run
# (sox -R, ffmpeg bitexact).
SECONDS_LONG=1.6
HORIZON=90 # the ground's first row of the 120
# A channel of the scene: the sky from its top to the horizon, its two ends
# each going from a first to a last value, the sun disc and its glow, the
# ground below the horizon; the whole faded in and out of black.
#   channel TOP0 TOP1 RIM0 RIM1 GROUND0 GROUND1 SUN GLOW SUN_Y
channel() {
    local p="clip(T/$SECONDS_LONG,0,1)"
    local fade="clip(min(T/0.4,($SECONDS_LONG-T)/0.4),0,1)"
    local h="clip(Y/$HORIZON,0,1)"
    local sky="(($1+($2-$1)*$p)*(1-$h)+($3+($4-$3)*$p)*$h)"
    local d="hypot(X-80,Y-($9))"
    local ground="($5+($6-$5)*$p)"
    echo "$fade*if(gt(Y,$HORIZON),$ground,min(255,if(lt($d,8),$7,$sky+$8*exp(-$d/16))))"
}
movie() {
    ffmpeg -v error -y \
        -f lavfi -i "color=c=black:size=160x120:rate=25:duration=$SECONDS_LONG,format=gbrp,geq=r='$2':g='$3':b='$4',format=yuv420p" \
        -c:v mpeg4 -vtag DIVX -q:v 5 -an \
        -fflags +bitexact -flags:v +bitexact -f avi \
        "$1" </dev/null
}
RISING="100-50*clip(T/$SECONDS_LONG,0,1)"
SETTING="50+50*clip(T/$SECONDS_LONG,0,1)"
movie data/movies/daytime.divX \
    "$(channel 20 90 90 250 10 40 255 120 "$RISING")" \
    "$(channel 25 140 40 170 15 55 235 80 "$RISING")" \
    "$(channel 60 205 70 90 10 30 170 30 "$RISING")"
movie data/movies/nighttime.divX \
    "$(channel 90 15 250 60 40 8 255 120 "$SETTING")" \
    "$(channel 140 20 160 30 55 10 225 60 "$SETTING")" \
    "$(channel 205 50 90 60 30 14 150 20 "$SETTING")"
