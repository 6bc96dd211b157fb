#!/usr/bin/env bash
# Makes the music and sounds of the sample game beyond the village
# (scripts/make_world_data.py) from nothing but sox: the robbers' hollow's
# slow tune, the tune that plays while the player fights, the credits' tune,
# a crow's call over the hollow and the ring of the silver bell. The outputs
# are committed; run this again only to change them. Every output is the
# same byte for byte on each run (sox -R).
#   scripts/make-world-media.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/music data/soundfx/ambient

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tune of plucked notes: tune NAME SECONDS-PER-NOTE GAIN NOTE...
tune() {
    local name=$1 length=$2 gain=$3
    shift 3
    local files=() i=0
    for note in "$@"; do
        sox -R -n -r 22050 -c 1 "$work/$name$i.wav" synth "$length" pluck "$note"
        files+=("$work/$name$i.wav")
        i=$((i + 1))
    done
    sox -R "${files[@]}" -C 0 "data/music/$name.ogg" gain "$gain"
}

# The hollow: low and slow, in a minor key.
tune hollow 0.8 -6 A2 C3 E3 A2 G2 B2 D3 E3
# A fight: quick notes over and over.
tune battle 0.18 -8 E3 E3 G3 E3 A3 G3 E3 D3 E3 E3 G3 E3 B3 A3 G3 E3
# The credits: bright and rising.
tune victory 0.4 -6 C4 E4 G4 C5 G4 E4 F4 A4 C5 E5 D5 C5

# A crow: two harsh falling caws.
sox -R -n -r 22050 -b 16 -c 1 data/soundfx/ambient/crow1.wav \
    synth 0.22 sawtooth 900-600 tremolo 40 70 lowpass 2500 fade t 0.01 0.22 0.08 pad 0 0.1 repeat 1 gain -10
# The bell: a bright ring that dies away.
sox -R -n -r 22050 -b 16 -c 1 data/soundfx/bell.wav \
    synth 1.5 sine 1320 sine 2090 remix 1,2 fade t 0 1.5 1.4 gain -6
