#!/usr/bin/env bash
# Shows a picture as people with protanopia and deuteranopia see it (Machado, Oliveira and
# Fernandes 2009, full severity), applied in linear RGB.
#   tools/check/cvd_sim.sh IN.png OUTDIR   ->  OUTDIR/<name>-protanopia.png, -deuteranopia.png
set -euo pipefail
in=$1
out=${2:-$(dirname "$in")}
command -v convert >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
mkdir -p "$out"
name=$(basename "$in" .png)
declare -A matrix=(
  [protanopia]="0.152286 1.052583 -0.204868 0.114503 0.786281 0.099216 -0.003882 -0.048116 1.051998"
  [deuteranopia]="0.367322 0.860646 -0.227968 0.280085 0.672501 0.047413 -0.011820 0.042940 0.968881"
)
for kind in protanopia deuteranopia; do
  convert "$in" -colorspace RGB -color-matrix "${matrix[$kind]}" -colorspace sRGB "$out/$name-$kind.png"
  echo "$out/$name-$kind.png"
done
