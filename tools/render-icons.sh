#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program icon's PNG sizes from res/brevolium.svg after the drawing changed. The 16
# and 32 pixel images are drawn by hand, pixel by pixel, and are not rendered.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends librsvg2-bin </dev/null
fi
for size in 24 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" res/brevolium.svg -o "res/brevolium-$size.png"
done
