#!/usr/bin/python3
"""Cuts the game's fonts down to the characters its texts use, for the web page.

    scripts/web-fonts.py OUTDIR TEXT_FILE_OR_FOLDER...

Writes OUTDIR/NotoSansCJK-Regular.ttc and -Bold.ttc: the same four regional faces as the
system collections (Japanese, Korean, simplified and traditional Chinese, in that order),
holding only the glyphs of the characters found in the given files (JSON data and C++
sources) and printable ASCII. The faces keep one shared glyph table, as the originals do.
Needs Debian's python3-fonttools (hence /usr/bin/python3).
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONT_DIR = pathlib.Path("/usr/share/fonts/opentype/noto")
WEIGHTS = ["Regular", "Bold"]
FACES = 4  # the renderer picks the regional face by index 0..3
TEXT_SUFFIXES = {".json", ".cpp", ".hpp", ".txt"}


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for p in paths:
        p = pathlib.Path(p)
        files = [f for f in p.rglob("*") if f.suffix in TEXT_SUFFIXES] if p.is_dir() else [p]
        for f in files:
            chars |= set(f.read_text(encoding="utf-8", errors="ignore"))
    return {ord(c) for c in chars if ord(c) >= 0x20}


def cut(source, target, codepoints):
    collection = TTCollection(str(source))
    # One glyph set for every face, so the subset faces can still share one glyph table.
    glyphs = set()
    for face in collection.fonts[:FACES]:
        cmap = face.getBestCmap()
        glyphs |= {cmap[c] for c in codepoints if c in cmap}
    out = TTCollection()
    for index in range(FACES):
        font = TTFont(str(source), fontNumber=index)
        # Variation sequences (unused by the renderer) would pull different glyphs into each
        # face and end the sharing.
        font["cmap"].tables = [t for t in font["cmap"].tables if t.format != 14]
        options = subset.Options()
        options.layout_features = []  # the renderer lays text out without them
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "vhea", "vmtx", "VORG"]
        subsetter = subset.Subsetter(options)
        subsetter.populate(glyphs=sorted(glyphs), unicodes=sorted(codepoints))
        subsetter.subset(font)
        out.fonts.append(font)
    out.save(str(target), shareTables=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    outdir = pathlib.Path(sys.argv[1])
    outdir.mkdir(parents=True, exist_ok=True)
    codepoints = characters(sys.argv[2:])
    for weight in WEIGHTS:
        name = f"NotoSansCJK-{weight}.ttc"
        cut(FONT_DIR / name, outdir / name, codepoints)
        size = (outdir / name).stat().st_size
        print(f"web-fonts: {name}: {len(codepoints)} characters, {size // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
