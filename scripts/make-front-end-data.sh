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

# ---- Character creation ----
out=data/ui/newgame
mkdir -p "$out"

# frame_quad <u1> <v1> <u2> <v2> <x1> <y1> <x2> <y2>: one frame's strip.
frame_quad() {
    printf '0 0\n%s %s 0 %s %s\n%s %s 0 %s %s\n%s %s 0 %s %s\n%s %s 0 %s %s\n' \
        "$5" "$6" "$1" "$2" "$7" "$6" "$3" "$2" "$5" "$8" "$1" "$4" "$7" "$8" "$3" "$4"
}

# button <name> <label> <width> <height> <centre x> <centre y> [<r:g:b:a>]:
# a plate with its label over a lit copy of it in one texture; animation 0
# shows the plate, the focus animations 1 to 6 the lit copy. The plate's
# face is dark slate unless the last argument gives its colour.
button() {
    local name=$1 label=$2 w=$3 h=$4 cx=$5 cy=$6
    local fr fg fb fa
    IFS=: read -r fr fg fb fa <<<"${7:-26:36:48:230}"
    local top="lt(Y\,H/2)" edge="lt(X\,3)+gt(X\,W-4)+lt(mod(Y\,H/2)\,3)+gt(mod(Y\,H/2)\,H/2-4)"
    local plate="geq=r='if($edge\,if($top\,138\,255)\,if($top\,$fr\,255))':g='if($edge\,if($top\,106\,214)\,if($top\,$fg\,214))'"
    plate+=":b='if($edge\,if($top\,48\,120)\,if($top\,$fb\,120))':a='if($edge\,255\,if($top\,$fa\,90))'"
    local text="fontfile=$serif:text='$label':fontcolor=0xF0E6D0:fontsize=$((h * 3 / 5)):x=(w-tw)/2"
    local labels=""
    [ -n "$label" ] && labels=",drawtext=$text:y=($h-th)/2,drawtext=$text:y=$h+($h-th)/2"
    picture "$name.png" "${w}x$((h * 2))" "$plate$labels"
    local x1=$((cx - w / 2)) x2=$((cx + w / 2)) y1=$((-cy + h / 2)) y2=$((-cy - h / 2))
    {
        printf '1 1\n"%s" %d %d %d %d 1 %d %d\n0 0\n1 2\n2\n' "$out/$name.png" "$w" $((h * 2)) "$w" $((h * 2)) "$w" $((h * 2))
        frame_quad 0 0 1 0.5 $x1 $y1 $x2 $y2
        frame_quad 0 0.5 1 1 $x1 $y1 $x2 $y2
        printf '7\n1 0 "plain"\n1 0 0\n'
        local i=1
        for anim in idle focused released pressed held repeat; do
            local next=$i
            # Focus settles into the released look, in which a pointer
            # over the button counts as hovering.
            [ "$anim" = focused ] && next=3
            [ "$anim" = pressed ] && next=5
            printf '1 %d "%s"\n1 1 0\n' "$next" "$anim"
            i=$((i + 1))
        done
        echo "$x1 $y2 $x2 $y1"
        echo 0
    } >"$out/$name.rs"
}

# The background: a portrait frame on the left, the attribute panel on the
# right with its four rows 59.5 apart, the pool's ring below it.
filters="geq=r='24+16*Y/H':g='22+18*Y/H':b='30+26*Y/H':a=255"
filters+=",drawtext=fontfile=$serif:text='Create your character':fontsize=40:fontcolor=0xE8C060:x=(w-tw)/2:y=18:shadowcolor=black:shadowx=3:shadowy=3"
filters+=",drawbox=x=95:y=165:w=260:h=520:color=0x0C1018@0.8:t=fill,drawbox=x=95:y=165:w=260:h=520:color=0x8A6A30:t=3"
filters+=",drawbox=x=548:y=150:w=278:h=255:color=0x0C1018@0.8:t=fill,drawbox=x=548:y=150:w=278:h=255:color=0x8A6A30:t=3"
filters+=",geq=r='if(between(hypot(X-892\,Y-471)\,40\,50)\,138\,r(X\,Y))':g='if(between(hypot(X-892\,Y-471)\,40\,50)\,106\,g(X\,Y))':b='if(between(hypot(X-892\,Y-471)\,40\,50)\,48\,b(X\,Y))':a=255"
picture newgame.png 1024x768 "$filters,scale=1024:1024"
{ quad newgame.png 1024 1024 0 0 1024 -768; still "background"; echo "0 -768 1024 0"; echo 0; } >"$out/newgame.rs"

picture glow.png 256x256 "geq=r=255:g=210:b=140:a='150*pow(max(0\,1-hypot(X-W/2\,Y-H/2)/(W/2))\,2)'"
{ quad glow.png 256 256 25 -175 425 -675; still "glow"; echo "25 -675 425 -175"; echo 0; } >"$out/glow.rs"

# The two figures, standing on their entity's position.
figure() { # figure <name> <body colour expression r:g:b>
    IFS=: read -r r g b <<<"$2"
    local head="lt(hypot(X-64\,Y-40)\,26)"
    local body="between(Y\,70\,300)*lt(abs(X-64)\,18+(Y-70)/6)"
    picture "$1.png" 128x320 "geq=r='if($head\,224\,$r)':g='if($head\,190\,$g)':b='if($head\,160\,$b)':a='255*max($head\,$body)'"
    { quad "$1.png" 128 320 -80 400 80 0; still "stand"; echo "-80 0 80 400"; echo 0; } >"$out/$1.rs"
}
figure guy 60:80:140
figure girl 50:130:80

# Attribute rows: row 0 here, the others 59.5 lower by their entities.
button minus "-" 32 32 848 200
button plus "+" 32 32 990 200
picture barbase.png 64x8 "geq=r=20:g=24:b=30:a=230"
{ quad barbase.png 64 8 570 -211 806 -221; still "base"; echo "570 -221 806 -211"; echo 0; } >"$out/barbase.rs"
picture bar.png 64x8 "geq=r='60+40*X/W':g='150+80*X/W':b=110:a=255"
{
    printf '1 1\n"%s" 64 8 64 8 1 64 8\n0 0\n1 2\n16\n' "$out/bar.png"
    for k in $(seq 0 15); do frame_quad 0 0 1 1 572 -213 $((572 + 29 * (k + 1) / 2)) -219; done
    # Animation k shows an attribute of 8 + k.
    echo 16
    for k in $(seq 0 15); do printf '1 %d "%d"\n1 %d 0\n' "$k" $((8 + k)) "$k"; done
    echo "570 -221 806 -211"
    echo 0
} >"$out/bar.rs"

# The pool: seven gems on a ring; animation j shows gem j (0 shows none).
picture wheel.png 32x32 "geq=r=255:g=200:b=90:a='255*lt(hypot(X-15.5\,Y-15.5)\,14)'"
{
    printf '1 1\n"%s" 32 32 32 32 1 32 32\n0 0\n1 2\n8\n' "$out/wheel.png"
    frame_quad 0 0 1 1 892 -471 892 -471
    for j in $(seq 1 7); do
        read -r gx gy < <(awk -v j="$j" 'BEGIN { a = (j - 1) * 2 * 3.14159265 / 7; printf "%d %d\n", 892 + 45 * sin(a), -471 + 45 * cos(a) }')
        frame_quad 0 0 1 1 $((gx - 10)) $((gy + 10)) $((gx + 10)) $((gy - 10))
    done
    echo 8
    for j in $(seq 0 7); do printf '1 %d "gem%d"\n1 %d 0\n' "$j" "$j" "$j"; done
    echo "837 -526 947 -416"
    echo 0
} >"$out/wheel.rs"

button male "Male" 130 44 150 720
button female "Female" 130 44 300 720
button cancel "Cancel" 150 48 700 715
button ok "Start" 150 48 900 715

# ---- The examine panel of the game, centred on its process ----
# Its page is opaque: the level does not show through it.
out=data/ui/game
mkdir -p "$out"
edge="lt(X\,6)+gt(X\,W-7)+lt(Y\,6)+gt(Y\,H-7)"
picture examine.png 512x512 "geq=r='if($edge\,90\,226+12*sin(X/9)*sin(Y/13))':g='if($edge\,60\,210+10*sin(X/9)*sin(Y/13))':b='if($edge\,30\,168)':a=255"
{ quad examine.png 512 512 -300 220 300 -220; still "panel"; echo "-300 -220 300 220"; echo 0; } >"$out/examine.rs"
button examineclose "x" 28 28 270 -190
button examineprev "<" 36 28 180 195
button examinenext ">" 36 28 240 195

# The menu-buttons bar: five square buttons lettered with their default
# keys, in a column at the top left of the level's view. A button's tooltip
# starts 15 right of it, so it lies on the level, clear of the others.
for entry in "gamemenu:G:32" "journal:J:84" "areaworldmap:M:136" "skillchart:K:188" "inventory:I:240"; do
    IFS=: read -r name letter cy <<<"$entry"
    button "$name" "$letter" 44 44 32 "$cy"
done
# The glow behind the status overlay's score line.
picture backglow.png 256x64 "geq=r=255:g=220:b=140:a='120*pow(max(0\,1-hypot((X-W/2)/(W/2)\,(Y-H/2)/(H/2)))\,2)'"
{ quad backglow.png 256 64 0 32 256 -32; still "glow"; echo "0 -32 256 32"; echo 0; } >"$out/backglow.rs"

# ---- The journal on the overlay panel; its elements stand at x 992 ----
out=data/ui/overlay
picture journal.png 256x64 "geq=r='if($edge\,138\,40)':g='if($edge\,106\,30)':b='if($edge\,48\,22)':a='if($edge\,255\,210)',drawtext=fontfile=$serif:text=Journal:fontsize=36:fontcolor=0xE8C060:x=(w-tw)/2:y=(h-th)/2"
{ quad journal.png 256 64 -540 34 -100 -34; still "still"; echo "-540 -34 -100 34"; echo 0; } >"$out/journal.rs"
# An entry's slot, tinted gold while the entry is new and grey once read:
# its title is printed on it in black, so its face is a pale wash through
# which the panel's page shows.
button slotjournal "" 360 28 -222 15 255:248:230:115
picture scrollbar.png 16x64 "geq=r=30:g=24:b=18:a=200"
{ quad scrollbar.png 16 64 -40 -95 -20 -465; still "track"; echo "-40 -465 -20 -95"; echo 0; } >"$out/scrollbar.rs"
button scrollup "^" 24 24 -30 80
button scrolldown "v" 24 24 -30 480
button scrollbutton "" 24 20 -30 0

# ---- The map screen: a world map and one area map as texture sets of one
# picture, the buttons, markers and the player's icon ----
out=data/ui/mapskillinv
mkdir -p "$out"
# The two pictures themselves (world.png, area.png) are drawn by
# scripts/make_map_data.py from the sample levels.
{
    # Set 0 the world, sets 1 and 2 the towns (one plan serves both).
    printf '3 1\n"%s" 512 512 512 512 1 512 512\n"%s" 512 512 512 512 1 512 512\n"%s" 512 512 512 512 1 512 512\n0 0\n1 2\n1\n' \
        "$out/world.png" "$out/area.png" "$out/area.png"
    frame_quad 0 0 1 1 64 -40 960 -700
    still "map"
    echo "64 -700 960 -40"
    echo 0
} >"$out/maps.rs"
button mapworld "World" 120 40 200 735
button maparea "Area" 120 40 340 735
picture mapmarker.png 32x32 "geq=r=230:g=60:b=40:a='255*lt(hypot(X-15.5\,Y-15.5)\,12)'"
{ quad mapmarker.png 32 32 -10 10 10 -10; still "marker"; echo "-10 -10 10 10"; echo 0; } >"$out/mapmarker.rs"
picture mapplayer.png 32x32 "geq=r=255:g=230:b=80:a='255*lt(abs(X-15.5)+abs(Y-15.5)\,14)'"
{ quad mapplayer.png 32 32 -12 12 12 -12; still "player"; echo "-12 -12 12 12"; echo 0; } >"$out/mapplayer.rs"

# ---- The status overlay's quest timer bar (its body figure is the stats
# panel's, made by scripts/art_inventory.py) ----
out=data/ui/game
picture timer.png 16x64 "geq=r='if(lt(X\,2)+gt(X\,13)+lt(Y\,2)+gt(Y\,61)\,138\,20)':g='if(lt(X\,2)+gt(X\,13)+lt(Y\,2)+gt(Y\,61)\,106\,20)':b='if(lt(X\,2)+gt(X\,13)+lt(Y\,2)+gt(Y\,61)\,48\,24)':a=220"
{ quad timer.png 16 64 -12 200 12 0; still "frame"; echo "-12 0 12 200"; echo 0; } >"$out/timer.rs"
picture timercount.png 16x64 "geq=r=220:g=80:b=60:a=230"
{ quad timercount.png 16 64 -9 197 9 3; still "count"; echo "-9 3 9 197"; echo 0; } >"$out/timercount.rs"

# ---- The prologue movie: a title over a slow gradient, with a chord ----
ffmpeg -v error -y \
    -f lavfi -i "color=c=0x101830:s=160x120:rate=25:duration=2,drawtext=fontfile=$serif:text=Korva:fontsize=28:fontcolor=0xE8C060:x=(w-tw)/2:y=(h-th)/2:alpha='min(1,t)'" \
    -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=2" \
    -c:v mpeg4 -vtag DIVX -q:v 8 -c:a adpcm_ms \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -f avi \
    data/movies/prologue.divX </dev/null
