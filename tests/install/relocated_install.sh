#!/usr/bin/env bash
# Installs the build into a prefix, moves the prefix elsewhere, and plays from the moved
# copy: the game must find its data, pictures and sounds beside itself, not in the build.
# usage: relocated_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset ODEN_ASSETS
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
p=$work/moved
res=$p/share/oden/Resources

for f in bin/oden share/oden/Resources/Common/Data/masterData.json \
    share/oden/Resources/Common/Data/additionalData_1.json \
    share/oden/Resources/Common/Sounds/BGM/bgm_00.wav share/applications/oden.desktop \
    share/metainfo/com.example.oden.metainfo.xml; do
    [ -f "$p/$f" ] || fail "$f is not installed"
done
for s in 48 64 128 256; do
    [ -f "$p/share/icons/hicolor/${s}x${s}/apps/oden.png" ] || fail "no ${s}px icon"
done
pictures=$(find "$res/Common/Textures" -name '*.png' | wc -l)
built=$(find "$build/assets/Resources/Common/Textures" -name '*.png' | wc -l)
[ "$pictures" -eq "$built" ] || fail "$pictures of $built pictures installed"

# The moved copy plays the same night as the build's own binary.
sim=(sim --scenario 0 --hours 0.05 --seed 1)
"$p/bin/oden" "${sim[@]}" --store "$work/a.sqlite3" >"$work/installed.txt" ||
    fail "the installed game's sim failed"
"$build/oden" "${sim[@]}" --store "$work/b.sqlite3" >"$work/built.txt"
diff -u "$work/built.txt" "$work/installed.txt" || fail "installed sim differs from the build's"
"$p/bin/oden" data check "$res"/Common/Data/*.json >/dev/null || fail "installed data check"

# Started through PATH by its bare name, as a desktop entry does.
(cd "$work" && PATH="$p/bin:$PATH" oden "${sim[@]}" --store "$work/c.sqlite3" >"$work/path.txt") ||
    fail "the game started through PATH failed"
diff -q "$work/built.txt" "$work/path.txt" >/dev/null || fail "sim through PATH differs"

# With its own data gone the installed copy must fail rather than read the build tree.
mv "$res/Common/Data" "$work/Data"
if "$p/bin/oden" "${sim[@]}" --store "$work/d.sqlite3" >/dev/null 2>&1; then
    fail "the installed game ran without its installed data"
fi
mv "$work/Data" "$res/Common/Data"

# A window frame drawn by the installed copy equals the build's (same pictures found).
"$p/bin/oden" --screenshot "$work/installed.png" --frames 20 --store "$work/e.sqlite3" \
    >/dev/null || fail "the installed game could not draw a frame"
"$build/oden" --screenshot "$work/built.png" --frames 20 --store "$work/f.sqlite3" >/dev/null
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed game draws another frame"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$p/share/applications/oden.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$p/share/metainfo/com.example.oden.metainfo.xml" >/dev/null ||
        fail "metainfo"
fi
echo "installed, moved and played from $p"
