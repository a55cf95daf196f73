#!/usr/bin/env bash
# Copies the font faces the game uses from Debian's font packages into assets/fonts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$root/assets/fonts"
mkdir -p "$dest"
copy() {  # copy <source> <name>
  if [ ! -f "$dest/$2" ] && [ -f "$1" ]; then cp "$1" "$dest/$2"; fi
}
copy /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf Latin.ttf
copy /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf Latin-Bold.ttf
copy /usr/share/fonts/truetype/wqy/wqy-microhei.ttc Cjk.ttc
copy /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf LiberationSans-Regular.ttf
copy /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf NotoColorEmoji.ttf
