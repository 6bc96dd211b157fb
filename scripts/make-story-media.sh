#!/usr/bin/env bash
# Makes the rest of the sample game's media from nothing but sox, ffmpeg's
# own generators and Debian's DejaVu fonts: the chapter and ending movies
# of the movies screen (a title over a slow colour, with a chord), the
# meadow's tune, the thud of a blow or an arrow on wood and stone, and the
# player's short lines when he learns a skill or gains a point. The outputs are committed; run this
# again only to change them. Every output is the same byte for byte on each
# run (sox -R, ffmpeg bitexact).
#   scripts/make-story-media.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/movies data/music data/soundfx/player data/characters/player/voices
serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf

# title <file> <background> <title> <chord frequency>: a second and a half.
title() {
    ffmpeg -v error -y \
        -f lavfi -i "color=c=$2:s=160x120:rate=25:duration=1.5,drawtext=fontfile=$serif:text='$3':fontsize=18:fontcolor=0xE8C060:x=(w-tw)/2:y=(h-th)/2:alpha='min(1,2*t)'" \
        -f lavfi -i "sine=frequency=$4:sample_rate=11025:duration=1.5" \
        -c:v mpeg4 -vtag DIVX -q:v 10 -c:a adpcm_ms \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -f avi \
        "data/movies/$1.divX" </dev/null
}
for n in 1 2 3 4; do
    title "CHAPa_0$n" 0x203820 "Chapter A$n" $((220 + 55 * n))
    title "CHAPm_0$n" 0x302018 "Chapter M$n" $((196 + 49 * n))
done
title ending 0x101830 "The bell rings" 262

# The meadow: an easy walking tune of plucked notes, major and open.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
notes=(G3 B3 D4 G4 E4 D4 B3 D4 C4 E4 G4 E4 D4 B3 A3 B3)
for i in "${!notes[@]}"; do
    sox -R -n -r 22050 -c 1 "$work/note$(printf %02d "$i").wav" synth 0.35 pluck "${notes[$i]}"
done
sox -R "$work"/note??.wav -C 0 data/music/meadow.ogg gain -7

gen() { sox -R -n -r 22050 -b 16 -c 1 "$@"; }
# A dull knock: what a blow or an arrow makes on something that is no one.
gen data/soundfx/player/thud1.wav synth 0.12 brownnoise lowpass 300 fade t 0 0.12 0.1 gain -2
gen data/soundfx/player/thud2.wav synth 0.1 sine 90-60 fade t 0 0.1 0.08 gain -2
# The player's lines for a new skill, a skill point and an attribute point.
voices=data/characters/player/voices
gen "$voices/newskill.wav" synth 0.35 sine 400-700 fade t 0 0.35 0.15 gain -6
gen "$voices/skillup.wav" synth 0.3 sine 450-600 fade t 0 0.3 0.15 gain -6
gen "$voices/statup.wav" synth 0.3 sine 350-500 tremolo 6 fade t 0 0.3 0.15 gain -6
