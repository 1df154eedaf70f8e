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
# The music is most of the download: in the page it plays in mono (at most 22.05 kHz), half
# the size or less (the effects stay as they are).
/usr/bin/python3 -W ignore - "$PACK/assets/Resources/Common/Sounds/BGM" <<'PY'
import audioop, pathlib, sys, wave
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.wav")):
    with wave.open(str(path)) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if channels == 1 and rate <= 22050:
        continue
    if channels == 2:
        frames = audioop.tomono(frames, width, 0.5, 0.5)
    if rate > 22050:
        frames, _ = audioop.ratecv(frames, width, 1, rate, 22050, None)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(min(rate, 22050))
        w.writeframes(frames)
PY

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
