#!/usr/bin/env bash
# Stages the files the web page carries: the game's assets (the source tree's data and the
# pictures and sounds a host build drew) and the fonts cut down to the characters of the
# texts. Laid out as the page's file system sees it. PACK.stamp changes only when the staged
# files do, so the page is relinked only then.
#   scripts/web-pack.sh GENERATED_ASSET_ROOT PACK
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
GENERATED="$1"
PACK="$2"

mkdir -p "$PACK"
rm -rf "$PACK/assets"
mkdir -p "$PACK/assets/Resources"
cp -r "$ROOT/assets/Resources/." "$PACK/assets/Resources/"
cp -r "$GENERATED/." "$PACK/assets/Resources/"

# The fonts are cut again only when a text or the cutting script changed (half a minute).
FONTS="$PACK/usr/share/fonts/opentype/noto"
texts_hash="$(find "$ROOT/assets/Resources" "$ROOT/src" "$ROOT/scripts/web-fonts.py" -type f \
  \( -name '*.json' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.py' \) -print0 | sort -z |
  xargs -0 sha256sum | sha256sum | cut -d' ' -f1)"
if [ "$(cat "$PACK.fonts-hash" 2>/dev/null)" != "$texts_hash" ] || [ ! -d "$FONTS" ]; then
  rm -rf "$PACK/usr" "$PACK.fonts-hash"
  /usr/bin/python3 "$ROOT/scripts/web-fonts.py" "$FONTS" "$ROOT/assets/Resources" "$ROOT/src"
  echo "$texts_hash" >"$PACK.fonts-hash"
fi

pack_hash="$(cd "$PACK" && find assets usr -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum)"
if [ "$(cat "$PACK.stamp" 2>/dev/null)" != "$pack_hash" ]; then echo "$pack_hash" >"$PACK.stamp"; fi
