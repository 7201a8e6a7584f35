#!/bin/sh
# Renders the PNG sizes of every icon from its SVG source; run it after
# changing an SVG and commit what it writes (needs rsvg-convert, librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for svg in *.svg; do
  name=${svg%.svg}
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "hicolor/${size}x${size}/$name.png"
  done
done
