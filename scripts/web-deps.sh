#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten, from Debian's own source
# packages at pinned versions, into build/web-deps/prefix (headers and static libraries).
# Nothing is fetched but those source packages. The result is kept: the script does nothing
# while the pins and the recipe below are unchanged.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${1:-$ROOT/build/web-deps}"
JOBS="${JOBS:-$(nproc)}"

# Source package = exact Debian version. Changing one rebuilds everything.
PINS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
  "sqlite3=3.40.1-2+deb12u2"
)
# Bump when the recipe changes in a way that needs a rebuild.
RECIPE=2

stamp_text="recipe $RECIPE $(emcc --version | head -1) ${PINS[*]}"
if [ -f "$OUT/stamp" ] && [ "$(cat "$OUT/stamp")" = "$stamp_text" ]; then
  exit 0
fi

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# apt-get source needs deb-src entries; add ours once, beside the system's own. The pins
# are versions of bookworm itself (the security archive's sources are not reachable here).
have_deb_src() {
  { grep -rhsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ || true; } |
    grep -q .
}
if ! have_deb_src; then
  echo "web-deps: adding Debian source entries"
  $SUDO tee /etc/apt/sources.list.d/oden-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -qq
fi

rm -rf "$OUT"
SRC="$OUT/src"
WORK="$OUT/work"
PREFIX="$OUT/prefix"
mkdir -p "$SRC" "$WORK" "$PREFIX/include" "$PREFIX/lib"

echo "web-deps: getting ${PINS[*]}"
(cd "$SRC" && apt-get source -qq "${PINS[@]}" >/dev/null)
srcdir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

EMCFLAGS="-O2"
cmake_build() {  # name source-dir cmake-args...
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$EMCFLAGS" -DCMAKE_CXX_FLAGS="$EMCFLAGS" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$WORK/$name.log" 2>&1 || { tail -30 "$WORK/$name.log"; return 1; }
  cmake --build "$WORK/$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 &&
    cmake --install "$WORK/$name" >>"$WORK/$name.log" 2>&1 || { tail -30 "$WORK/$name.log"; return 1; }
}
# Libraries whose own build systems bring more than is needed: their few C files, compiled
# straight into one archive.
archive() {  # name include-flags sources...
  local name="$1" flags="$2"
  shift 2
  local objs=() f o
  mkdir -p "$WORK/$name"
  for f in "$@"; do
    o="$WORK/$name/$(basename "${f%.c}").o"
    objs+=("$o")
    # shellcheck disable=SC2086
    emcc $EMCFLAGS $flags -c "$f" -o "$o" &
    if [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; then wait -n; fi
  done
  wait
  emar rcs "$PREFIX/lib/lib$name.a" "${objs[@]}"
}

echo "web-deps: zlib"
z="$(srcdir 'zlib-*')"
cp -r "$z" "$WORK/zlib"
(cd "$WORK/zlib" && CFLAGS="$EMCFLAGS" emconfigure ./configure --static --prefix="$PREFIX" \
  >"$WORK/zlib.log" 2>&1 && emmake make -j "$JOBS" libz.a >>"$WORK/zlib.log" 2>&1 &&
  emmake make install >>"$WORK/zlib.log" 2>&1) || { tail -30 "$WORK/zlib.log"; exit 1; }

echo "web-deps: libpng"
cmake_build png "$(srcdir 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON

echo "web-deps: freetype"
# With our zlib: its own copy would clash with it at link time.
cmake_build freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a"

echo "web-deps: box2d"
cmake_build box2d "$(srcdir 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

echo "web-deps: SDL2 (its configure takes a few minutes)"
cmake_build sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF

SDLINC="-I$PREFIX/include/SDL2 -I$PREFIX/include"

echo "web-deps: SDL2_image (PNG and BMP)"
img="$(srcdir 'libsdl2-image-*')"
cp "$img/SDL_image.h" "$PREFIX/include/SDL2/"
mapfile -t img_srcs < <(find "$img" -maxdepth 1 -name 'IMG*.c' ! -name 'IMG_WIC.c' | sort)
archive SDL2_image "$SDLINC -DLOAD_PNG -DLOAD_BMP" "${img_srcs[@]}"

echo "web-deps: SDL2_ttf (FreeType, no HarfBuzz)"
ttf="$(srcdir 'libsdl2-ttf-*')"
cp "$ttf/SDL_ttf.h" "$PREFIX/include/SDL2/"
archive SDL2_ttf "$SDLINC -I$PREFIX/include/freetype2 -DTTF_USE_HARFBUZZ=0" "$ttf/SDL_ttf.c"

echo "web-deps: SDL2_mixer (WAV)"
mix="$(srcdir 'libsdl2-mixer-*')"
cp "$mix/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
mapfile -t mix_srcs < <(find "$mix/src" -maxdepth 1 -name '*.c' | sort)
archive SDL2_mixer "$SDLINC -I$mix/include -I$mix/src -I$mix/src/codecs -DMUSIC_WAV" \
  "${mix_srcs[@]}" "$mix/src/codecs/music_wav.c" "$mix/src/codecs/load_aiff.c" \
  "$mix/src/codecs/load_voc.c" "$mix/src/codecs/mp3utils.c"

echo "web-deps: SQLite"
sq="$(srcdir 'sqlite3-*')"
cp -r "$sq" "$WORK/sqlite-host"
# The single-file amalgamation is generated by the source tree's host tools.
(cd "$WORK/sqlite-host" && ./configure --disable-tcl >"$WORK/sqlite.log" 2>&1 &&
  make sqlite3.c >>"$WORK/sqlite.log" 2>&1) || { tail -30 "$WORK/sqlite.log"; exit 1; }
cp "$WORK/sqlite-host/sqlite3.h" "$PREFIX/include/"
archive sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION" "$WORK/sqlite-host/sqlite3.c"

rm -rf "$SRC" "$WORK"
echo "$stamp_text" >"$OUT/stamp"
echo "web-deps: done in $OUT"
