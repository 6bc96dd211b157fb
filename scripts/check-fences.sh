#!/usr/bin/env bash
# The fences the build keeps, checked over every source file of the tree:
# - only platform/ includes the headers of the system libraries behind it
#   (SDL, OpenGL, OpenAL, vorbis, FFmpeg, libpng, libjpeg, zlib);
# - each library folder includes only the layers below it: core <- runtime
#   <- world <- player <- characters <- ui/kit <- ui/menus, ui/game (the
#   runtime alone reaches the platform, and neither interface library the
#   other);
# - world/ keeps its files in its subject folders, none at its top, and
#   core/, characters/ and ui/game/ keep at their tops only the few files
#   named here;
# - every file reads as .clang-format writes it.
# Prints what breaks a fence and exits 1; silent and 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

sources=()
while read -r file; do
  [ -f "$file" ] && sources+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h' | sort -u)
status=0

system_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z0-9]*\.h|GL/|GLES[0-9]*/|EGL/|KHR/|AL/|al\.h|alc\.h|efx[-a-z]*\.h|vorbis/|ogg/|libavcodec/|libavformat/|libavutil/|libavdevice/|libavfilter/|libswscale/|libswresample/|epoxy/|png\.h|pngconf\.h|jpeglib\.h|jerror\.h|turbojpeg\.h|zlib\.h|zconf\.h)'
above=()
for file in "${sources[@]}"; do
  [[ $file == platform/* ]] || above+=("$file")
done
if hits=$(printf '%s\n' "${above[@]}" | xargs -r grep -nHE "$system_headers"); then
  echo "System library headers included outside platform/:"
  sed 's/^/  /' <<<"$hits"
  status=1
fi

# Each library folder and the folders its includes may name.
backwards=$(printf '%s\n' "${sources[@]}" | xargs -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk '
  function layer(path,   part, n) {
    n = split(path, part, "/")
    if (part[1] == "ui" && n > 2)
      return "ui/" part[2]
    return n > 1 ? part[1] : ""
  }
  BEGIN {
    below["platform"] = "platform"
    below["core"] = "core"
    below["runtime"] = "core runtime platform"
    below["world"] = "core runtime world"
    below["player"] = "core runtime world player"
    below["characters"] = "core runtime world player characters"
    below["ui/kit"] = "core runtime world player characters ui/kit"
    below["ui/menus"] = below["ui/kit"] " ui/menus"
    below["ui/game"] = below["ui/kit"] " ui/game"
    split("app bench fuzz tests", others, " ")
    for (i in others)
      known[others[i]] = 1
    for (name in below)
      known[name] = 1
  }
  {
    file = substr($0, 1, index($0, ":") - 1)
    if (file ~ /^platform\/tests\//)
      next
    from = layer(file)
    if (!(from in below))
      next
    match($0, /#[[:space:]]*include[[:space:]]*"[^"]*"/)
    included = substr($0, RSTART, RLENGTH)
    sub(/^[^"]*"/, "", included)
    sub(/"$/, "", included)
    to = layer(included)
    if ((to in known) && index(" " below[from] " ", " " to " ") == 0)
      print "  " $0
  }')
if [ -n "$backwards" ]; then
  echo "Includes against the layer order (core <- runtime <- world <- player <- characters <- ui):"
  echo "$backwards"
  status=1
fi

# world/ is read by subject (game/, level/, paths/, builtins/, ...): a file
# belongs in the folder of its subject.
if flat=$(printf '%s\n' "${sources[@]}" | grep -E '^world/[^/]+$'); then
  echo "Files at the top of world/ (move each into the folder of its subject):"
  sed 's/^/  /' <<<"$flat"
  status=1
fi

# core/, characters/ and ui/game/ are read by subject too; their tops keep
# only what the whole library shares: the services the core asks of the
# program and the hooks the runtime installs, the characters' neighbour
# services and the player's clicks on a character, the menu-buttons bar and
# the overlay screens it opens. A new file goes into the folder of its
# subject.
top_files='^(core/services\.(h|cpp)|core/(entity_hooks|loading_progress)\.h|core/core_hooks\.cpp|characters/(character_services|character_interaction)\.(h|cpp)|characters/character_examine\.cpp|ui/game/(menu_buttons|overlay_screens)\.(h|cpp))$'
if flat=$(printf '%s\n' "${sources[@]}" | grep -E '^(core|characters|ui/game)/[^/]+$' | grep -vE "$top_files"); then
  echo "Files at the top of core/, characters/ or ui/game/ (move each into the folder of its subject):"
  sed 's/^/  /' <<<"$flat"
  status=1
fi

# clang-format names each file that differs in its warnings.
mapfile -t drift < <(printf '%s\n' "${sources[@]}" | xargs -r -n 64 -P 2 clang-format --dry-run 2>&1 |
  sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): .*/\1/p' | sort -u)
if [ ${#drift[@]} -gt 0 ]; then
  echo "Files that differ from .clang-format (clang-format -i FILE mends them):"
  printf '  %s\n' "${drift[@]}"
  status=1
fi

exit $status
