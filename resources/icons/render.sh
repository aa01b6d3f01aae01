#!/usr/bin/env bash
# Renders the program icon from kelmira.svg into the PNGs and kelmira.ico next to it.
# Run by hand after changing the SVG and commit the results: the build never needs ImageMagick.
# Needs ImageMagick 6 (Debian package imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Render large once and scale down: smoother edges than rendering each size directly.
"$convert" -background none -density 384 kelmira.svg "$tmp/big.png"
for size in 48 128 256; do
  "$convert" "$tmp/big.png" -filter Lanczos -resize "${size}x$size" -strip "PNG32:kelmira-$size.png"
done

# The classic 16-colour icon: the drawing's four colours and their blends, fully opaque or
# fully transparent. A fixed palette keeps the thin red hand, which an adaptive one merges
# into the orange sector.
palette=()
for colour in 1f3b57 ffffff f28c28 d62828 8f9dab 88633f 7a313f f8c593 ea9393 e45a28 c7ced5 576c81; do
  palette+=("xc:#$colour")
done
"$convert" "${palette[@]}" +append "$tmp/palette.png"
sixteen_colours() { # size output
  "$convert" "$tmp/big.png" -filter Lanczos -resize "$1x$1" "$tmp/$1.png"
  "$convert" "$tmp/$1.png" -alpha off +dither -remap "$tmp/palette.png" "$tmp/$1-rgb.png"
  "$convert" "$tmp/$1.png" -alpha extract -threshold 50% "$tmp/$1-mask.png"
  "$convert" "$tmp/$1-rgb.png" "$tmp/$1-mask.png" -alpha off -compose CopyOpacity -composite \
    -strip "PNG8:$2"
}
sixteen_colours 32 kelmira-32.png
sixteen_colours 16 "$tmp/kelmira-16.png"

# PaletteMatte keeps the small entries 4 bits per pixel with a transparency mask, as Windows
# expects of a 16-colour icon; the 256 px entry is stored as PNG.
"$convert" \( "$tmp/kelmira-16.png" -type PaletteMatte \) \( kelmira-32.png -type PaletteMatte \) \
  kelmira-48.png kelmira-256.png kelmira.ico
