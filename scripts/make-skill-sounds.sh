#!/bin/sh
# The skills' sounds for the sample data, made from sox's own generators:
# the flash and its heartbeat, the teleport, the rush, the heal, the
# projection and the targeting sparks' charge. Run from the repository
# root; the files are committed.
set -e
skills=data/soundfx/skills
mkdir -p "$skills"
gen() { sox -n -r 22050 -b 16 -c 1 "$@"; }

gen "$skills/flash.wav" synth 0.4 whitenoise highpass 2000 fade t 0 0.4 0.35 gain -6
gen "$skills/flash_heartbeat.wav" synth 0.12 sine 60 fade t 0 0.12 0.08 pad 0 0.15 repeat 1 pad 0 0.5 gain -2
gen "$skills/teleport.wav" synth 0.35 sine 300-1200 fade t 0 0.35 0.2 gain -8
gen "$skills/rush.wav" synth 0.3 pinknoise bandpass 600 400 fade t 0.05 0.3 0.2 gain -4
gen "$skills/heal.wav" synth 0.6 sine 520 sine 780 remix 1,2 tremolo 10 fade t 0.1 0.6 0.3 gain -8
gen "$skills/project.wav" synth 0.4 sine 440 sine 445 remix 1,2 fade t 0 0.4 0.3 gain -8
gen "$skills/targetted_charge1.wav" synth 0.5 sine 200-800 tremolo 12 fade t 0.05 0.5 0.2 gain -8
