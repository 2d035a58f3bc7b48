#!/usr/bin/env bash
# Makes the README's pictures with QUINDLE's own headless mode, and shows
# each at the 4:3 shape of the screen.  Run it again whenever a screen
# changes.  Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
quindle="$build/quindle"
out=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

title="<wait 3>"
# An arrow-key waveform: three teeth of a sawtooth, each from -1 rising
# 0.12 a sample, the fourth begun.
rise=$(printf '<Up> %.0s' $(seq 12))
arrow=""
for tooth in 1 2 3 4; do
  arrow+=" <PgDn> <Right>"
  for step in $(seq 15); do
    [ "$tooth" = 4 ] && [ "$step" -gt 6 ] && break
    arrow+=" $rise <Right>"
  done
done
formula='"sin(2*pi*3*t/128)+.4*sin(2*pi*11*t/128)"'

shot() {  # shot NAME KEYS...
  local name=$1
  shift
  (cd "$work" && "$OLDPWD/$quindle" --headless --date 12-20-1991 --keys "$*" --screenshot "$name.png")
  "$build/picture_tool" "$work/$name.png" "$out/$name.png" --size 960,720
  echo "$out/$name.png"
}

shot title "$title"
shot program-menu "$title 1"
shot arrow-keys "$title 1 1 $arrow"
shot formula "$title 1 2 $formula <Enter>"
shot spectrum "$title 1 2 $formula <Enter> F"
shot synthesis "$title 1 2 $formula <Enter> F <wait 0.5> S <wait 7.5>"
shot formula-help "$title 1 2 h <Enter> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down>"
