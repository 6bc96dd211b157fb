#!/usr/bin/env bash
# Makes the pictures and renderers of the front end's screens under data/ui/
# (the main menu and the credits) and the prologue movie, from ffmpeg's own
# generators and Debian's DejaVu fonts only. The outputs are committed; run
# this again only to change them.
#   scripts/make-front-end-data.sh
#
# The menu's view shows x from 0 to 1024 and y from 0 (top) to -768
# (bottom); a picture pixel (px, py) lands on (px, -py). Each renderer is a
# fixed two-triangle strip, placed by its own vertices.
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/ui/mainmenu
mkdir -p "$out" data/movies
serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf

picture() { # picture <file> <width>x<height> <filters>
    ffmpeg -v error -y -f lavfi -i "color=c=black@0:s=$2,format=rgba" -vf "$3,format=rgba" \
        -frames:v 1 -fflags +bitexact -flags +bitexact "$out/$1" </dev/null
}

# quad <texture> <width> <height> <x1> <y1> <x2> <y2>: the texture over the
# rectangle from (x1, y1) at the top left to (x2, y2) at the bottom right.
quad() {
    cat <<EOF
1 1
"$out/$1" $2 $3 $2 $3 1 $2 $3
0 0
1 2
1
0 0
$4 $5 0 0 0
$6 $5 0 1 0
$4 $7 0 0 1
$6 $7 0 1 1
EOF
}

# still <animation names...>: one animation of frame 0 per name, each
# running on to itself, except that "pressed" runs on to the next one.
still() {
    echo "$#"
    local i=0 next
    for name in "$@"; do
        next=$i
        [ "$name" = pressed ] && next=$((i + 1))
        printf '1 %d "%s"\n1 0 0\n' "$next" "$name"
        i=$((i + 1))
    done
}

# ---- Background: sky, title and the six plates with their labels ----
plates=(
    "New game:352:400" "Load game:352:480" "Options:352:560"
    "Movies:672:400" "Credits:672:480" "Exit:672:560"
)
filters="geq=r='20+30*Y/H':g='30+50*Y/H':b='60+60*Y/H':a=255"
filters+=",drawtext=fontfile=$serif:text=KORVA:fontsize=110:fontcolor=0xE8C060:x=(w-tw)/2:y=70:shadowcolor=black:shadowx=4:shadowy=4"
for plate in "${plates[@]}"; do
    IFS=: read -r label cx cy <<<"$plate"
    filters+=",drawbox=x=$((cx - 120)):y=$((cy - 28)):w=240:h=56:color=0x101820@0.75:t=fill"
    filters+=",drawbox=x=$((cx - 120)):y=$((cy - 28)):w=240:h=56:color=0x8A6A30:t=2"
    filters+=",drawtext=fontfile=$serif:text='$label':fontsize=30:fontcolor=0xF0E6D0:x=$cx-tw/2:y=$cy-th/2"
done
# Drawn at 1024 x 768, kept as 1024 x 1024 (the quad stretches it back).
picture mainmenu.png 1024x768 "$filters,scale=1024:1024"
{ quad mainmenu.png 1024 1024 0 0 1024 -768; still "background"; echo "0 -768 1024 0"; echo 0; } >"$out/mainmenu.rs"

# ---- Focus highlight of a button: a glowing frame over its plate ----
picture button.png 256x64 "geq=r=255:g=214:b=120:a='if(lt(X\,4)+gt(X\,251)+lt(Y\,4)+gt(Y\,59)\,255\,60)'"
for plate in "new:352:400" "load:352:480" "options:352:560" "movies:672:400" "credits:672:480" "exit:672:560"; do
    IFS=: read -r name cx cy <<<"$plate"
    {
        quad button.png 256 64 $((cx - 128)) $((-cy + 32)) $((cx + 128)) $((-cy - 32))
        still "unregistered" "idle" "focused" "released" "pressed" "held" "repeat"
        echo "$((cx - 128)) $((-cy - 32)) $((cx + 128)) $((-cy + 32))"
        echo 0
    } >"$out/${name}button.rs"
done

# ---- Flags on their poles, drawn around their entity's position ----
flag() { # flag <name> <colour>
    picture "$1.png" 64x64 "geq=r='if(lt(X\,6)\,90\,$2)':g='if(lt(X\,6)\,70\,40+20*sin(X/5))':b='if(lt(X\,6)\,50\,60)':a='if(lt(X\,6)+lt(Y\,40)\,255\,0)'"
}
flag flagleft 170
flag flagright 60
{ quad flagleft.png 64 64 -32 64 32 -64; still "wave"; echo "-32 -64 32 64"; echo 0; } >"$out/3DFlagLeft.rs"
{ quad flagright.png 64 64 -32 64 32 -64; still "wave"; echo "-32 -64 32 64"; echo 0; } >"$out/3DFlagRight.rs"

# ---- Glow behind the title ----
picture glow.png 256x256 "geq=r=255:g=200:b=110:a='200*pow(max(0\,1-hypot(X-W/2\,(Y-H/2)*2)/(W/2))\,2)'"
{ quad glow.png 256 256 200 -20 824 -240; still "glow"; echo "200 -240 824 -20"; echo 0; } >"$out/glow.rs"

# ---- Water: translucent ripples that turn about their centre ----
picture water.png 256x256 "geq=r=120:g=180:b=230:a='lt(hypot(X-W/2\,Y-H/2)\,W/2)*(9+9*sin(hypot(X-W/2\,Y-H/2)/5+3*sin(atan2(Y-H/2\,X-W/2)*5)))'"
{ quad water.png 256 256 -300 300 300 -300; still "water"; echo "-300 -300 300 300"; echo 0; } >"$out/water.rs"

# ---- Doors: wooden halves that meet in the middle ----
door="geq=r='if(lt(mod(X\,64)\,3)\,40\,110+15*sin(Y/7+X))':g='if(lt(mod(X\,64)\,3)\,25\,70+10*sin(Y/7+X))':b='if(lt(mod(X\,64)\,3)\,15\,40)':a=255"
door+=",drawbox=x=0:y=180:w=iw:h=24:color=0x303030:t=fill,drawbox=x=0:y=820:w=iw:h=24:color=0x303030:t=fill"
picture leftdoor.png 512x1024 "$door"
picture rightdoor.png 512x1024 "$door,hflip"
door_renderer() { # door_renderer <texture> <x1> <x2>
    quad "$1" 512 1024 "$2" 0 "$3" -768
    # Animation 1 (the doors moving) plays once and runs back into 0.
    printf '2\n1 0 "shut"\n1 0 0\n1 0 "moving"\n10 0 0\n'
    echo "$2 -768 $3 0"
    echo 0
}
door_renderer leftdoor.png -512 0 >"$out/leftdoor.rs"
door_renderer rightdoor.png 0 512 >"$out/rightdoor.rs"

# ---- Credits: a night sky behind the scrolling list ----
out=data/ui/credits
mkdir -p "$out"
picture credits.png 1024x768 "geq=r='8+10*Y/H':g='10+14*Y/H':b='24+30*Y/H+40*lt(random(1)\,0.0015)*255':a=255,scale=1024:1024"
{ quad credits.png 1024 1024 0 0 1024 -768; still "background"; echo "0 -768 1024 0"; echo 0; } >"$out/credits.rs"

# ---- The prologue movie: a title over a slow gradient, with a chord ----
ffmpeg -v error -y \
    -f lavfi -i "color=c=0x101830:s=160x120:rate=25:duration=2,drawtext=fontfile=$serif:text=Korva:fontsize=28:fontcolor=0xE8C060:x=(w-tw)/2:y=(h-th)/2:alpha='min(1,t)'" \
    -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=2" \
    -c:v mpeg4 -vtag DIVX -q:v 8 -c:a adpcm_ms \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -f avi \
    data/movies/prologue.divX </dev/null
