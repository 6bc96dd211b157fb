#!/bin/sh
# The player's sounds for the sample data, made from sox's own generators:
# the armour struck and blocking, the shield's block, a swish, a gun shot,
# and short voice lines (tone patterns standing in for speech) under the
# player's voices/ folder. Run from the repository root; the files are
# committed.
set -e
fx=data/soundfx/player
voices=data/characters/player/voices
mkdir -p "$fx" "$voices"
gen() { sox -n -r 22050 -b 16 -c 1 "$@"; }

gen "$fx/armorhit1.wav" synth 0.12 brownnoise fade t 0 0.12 0.08 gain -4
gen "$fx/armorhit2.wav" synth 0.10 pinknoise lowpass 900 fade t 0 0.10 0.07 gain -4
gen "$fx/armorblock1.wav" synth 0.08 square 180 fade t 0 0.08 0.05 gain -8
gen "$fx/shieldblock1.wav" synth 0.15 sine 520 sine 780 fade t 0 0.15 0.12 remix 1,2 gain -6
gen "$fx/swish1.wav" synth 0.18 whitenoise bandpass 2500 800 fade t 0.05 0.18 0.1 gain -6
gen "$fx/gunshot1.wav" synth 0.25 whitenoise lowpass 1800 fade t 0 0.25 0.22 gain -2
gen "$fx/bowstring1.wav" synth 0.1 sine 220-110 fade t 0 0.1 0.08 gain -6

# Voice lines: a rising or falling pair of tones each.
gen "$voices/ouch1.wav" synth 0.2 sine 600-300 fade t 0 0.2 0.1 gain -6
gen "$voices/ouch2.wav" synth 0.18 sine 700-350 fade t 0 0.18 0.1 gain -6
gen "$voices/sleepy1.wav" synth 0.5 sine 300-200 fade t 0.1 0.5 0.3 gain -8
gen "$voices/sleepy2.wav" synth 0.6 sine 260-160 fade t 0.1 0.6 0.3 gain -8
gen "$voices/hungry1.wav" synth 0.4 sine 180 tremolo 8 fade t 0.05 0.4 0.2 gain -8
gen "$voices/hungry2.wav" synth 0.45 sine 150 tremolo 6 fade t 0.05 0.45 0.2 gain -8
gen "$voices/datsme.wav" synth 0.25 sine 400-500 fade t 0 0.25 0.1 gain -6
gen "$voices/noenergy.wav" synth 0.3 sine 500-250 fade t 0 0.3 0.15 gain -6
gen "$voices/notwork.wav" synth 0.3 sine 350 fade t 0 0.3 0.15 gain -6
gen "$voices/cantgo.wav" synth 0.3 sine 330-260 fade t 0 0.3 0.15 gain -6
gen "$voices/nospace.wav" synth 0.3 sine 280-380 fade t 0 0.3 0.15 gain -6
gen "$voices/noarrows.wav" synth 0.3 sine 420-300 fade t 0 0.3 0.15 gain -6
gen "$voices/nobullets.wav" synth 0.3 sine 380-280 fade t 0 0.3 0.15 gain -6
gen "$voices/gulp.wav" synth 0.15 sine 200-120 fade t 0 0.15 0.08 gain -6
gen "$voices/getcloser.wav" synth 0.3 sine 300-420 fade t 0 0.3 0.15 gain -6
gen "$voices/toofar.wav" synth 0.35 sine 450-300 fade t 0 0.35 0.15 gain -6
gen "$voices/needmore.wav" synth 0.3 sine 260-330 fade t 0 0.3 0.15 gain -6
gen "$voices/noeffect.wav" synth 0.3 sine 310 tremolo 10 fade t 0 0.3 0.15 gain -6
gen "$voices/morelevel.wav" synth 0.35 sine 240-360 fade t 0 0.35 0.15 gain -6
gen "$voices/cantsell.wav" synth 0.3 sine 340-240 tremolo 6 fade t 0 0.3 0.15 gain -6
gen "$voices/lackmoney.wav" synth 0.35 sine 220-180 tremolo 4 fade t 0 0.35 0.15 gain -6
