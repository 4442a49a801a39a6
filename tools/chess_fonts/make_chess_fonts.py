#!/usr/bin/python3
# tools/chess_fonts/make_chess_fonts.py: makes the program's five chess TrueType fonts with
# FontForge from the free Unicode chess glyphs (U+2654..U+265F) of fonts that Debian ships, laid
# out in the letter maps the board and the text diagrams use, then reads each file back and
# fails unless every mapped character is there with the one advance width.
#
# Usage: make_chess_fonts.py OUTPUT_FOLDER
#
# Every glyph fills one square cell: the font's ascent plus descent equals its advance width, so
# a font asked for at a cell height of s pixels draws s x s squares. Lower-case letters are pieces
# on a light square (the piece alone), upper-case letters the same pieces on a dark square
# (hatching with the piece's silhouette cut out, the piece drawn inside), "+" the empty dark
# square, " " the empty light square, and eight punctuation or digit characters the frame
# around a diagram.
import math
import os
import sys

import fontforge
import psMat
from shapely.affinity import rotate, translate
from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union

EM = 1000
ASCENT = 800
DESCENT = 200
BOTTOM = -DESCENT
TOP = ASCENT

SOURCES = {
    "dejavu": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  # fonts-dejavu-core
    "freeserif": "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",  # fonts-freefont-ttf
    "noto": "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",  # fonts-noto-core
}

# Piece order of the maps: king, queen, rook, knight, bishop, pawn. The Unicode chess symbols
# run king, queen, rook, bishop, knight, pawn (white U+2654.., black U+265A..).
UNICODE_OFFSET = {"king": 0, "queen": 1, "rook": 2, "bishop": 3, "knight": 4, "pawn": 5}
PIECES = ["king", "queen", "rook", "knight", "bishop", "pawn"]

# Letters of the black and white pieces on light squares; dark squares take the upper case.
# The first map is font 0's, which differs from the others in the knights and bishops only.
LETTERS_FONT0 = {"black": "lwtjno", "white": "kqrhbp"}
LETTERS_OTHERS = {"black": "lwtmvo", "white": "kqrnbp"}
# Frame characters: top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
FRAME_FONT0 = "12345678"
FRAME_OTHERS = "!\"#$%/()"
FRAME_PARTS = ["top_left", "top", "top_right", "left", "right", "bottom_left", "bottom",
               "bottom_right"]

# The five fonts. Each draws from another source, weight, hatching or frame, so that choosing
# another font visibly changes the board.
#   hatch: list of stripe directions (45 = rising to the right, -45 falling, 0 horizontal),
#          stripe spacing and stripe width in font units;
#   bold:  how much heavier the source strokes are drawn (0 = as drawn);
#   frame: the lines of the frame from the board's edge outward, (gap before it, thickness).
FONTS = [
    dict(file="alpha.ttf", face="Chess Alpha", number=0, source="dejavu", bold=0,
         hatch=([-45], 100, 34), frame=[(0, 40)]),
    dict(file="kelvadour.ttf", face="Chess Kelvadour", number=1, source="freeserif", bold=0,
         hatch=([45], 150, 50), frame=[(0, 30), (50, 70)]),
    dict(file="maya.ttf", face="Chess Maya", number=2, source="dejavu", bold=36,
         hatch=([45, -45], 150, 30), frame=[(0, 110)]),
    dict(file="merida.ttf", face="Chess Merida", number=3, source="noto", bold=0,
         hatch=([45], 110, 36), frame=[(0, 60)]),
    dict(file="motif.ttf", face="Chess Motif", number=4, source="freeserif", bold=30,
         hatch=([0], 100, 40), frame=[(0, 24), (40, 24), (40, 24)]),
]

# Room kept free of hatching around a piece on a dark square, in font units.
KNOCKOUT_MARGIN = 40
# The tallest piece's height and the widest piece's width, as fractions of the cell.
PIECE_HEIGHT = 0.84
PIECE_WIDTH = 0.88
# Height of every piece's foot above the cell's bottom edge, as a fraction of the cell.
PIECE_FOOT = 0.08


def fail(message):
    sys.stderr.write("make_chess_fonts: %s\n" % message)
    sys.exit(1)


def polygon_contour(points):
    contour = fontforge.contour()
    for x, y in points:
        contour += fontforge.point(x, y, True)
    contour.closed = True
    return contour


def rectangle(x0, y0, x1, y1):
    return polygon_contour([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def frame_layer(part, lines):
    """The frame piece of one side or corner: each line of lines runs along the board's edge,
    which for the top-left corner cell is the cell's right and bottom edge."""
    layer = fontforge.layer()
    offset = 0
    for gap, thickness in lines:
        offset += gap
        near, far = offset, offset + thickness
        if part == "top":
            layer += rectangle(0, BOTTOM + near, EM, BOTTOM + far)
        elif part == "left":
            layer += rectangle(EM - far, BOTTOM, EM - near, TOP)
        elif part == "top_left":
            layer += polygon_contour([(EM - far, BOTTOM), (EM - far, BOTTOM + far),
                                      (EM, BOTTOM + far), (EM, BOTTOM + near),
                                      (EM - near, BOTTOM + near), (EM - near, BOTTOM)])
        offset = far
    return layer


def mirrored(layer, horizontal, vertical):
    copy = layer.dup()
    copy.transform(psMat.scale(-1 if horizontal else 1, -1 if vertical else 1))
    copy.transform(psMat.translate(EM if horizontal else 0, (BOTTOM + TOP) if vertical else 0))
    return copy


def frame_piece(part, lines):
    flips = {
        "top_left": ("top_left", False, False), "top": ("top", False, False),
        "top_right": ("top_left", True, False), "left": ("left", False, False),
        "right": ("left", True, False), "bottom_left": ("top_left", False, True),
        "bottom": ("top", False, True), "bottom_right": ("top_left", True, True),
    }
    base, horizontal, vertical = flips[part]
    return mirrored(frame_layer(base, lines), horizontal, vertical)


def open_quietly(path):
    """Opens a font, keeping FontForge's remarks about the source's other glyphs off stderr."""
    sys.stderr.flush()
    saved = os.dup(2)
    with open(os.devnull, "w") as devnull:
        os.dup2(devnull.fileno(), 2)
        try:
            return fontforge.open(path)
        finally:
            os.dup2(saved, 2)
            os.close(saved)


class PieceShapes:
    """The twelve source glyphs of one font, scaled and placed in the cell."""

    def __init__(self, source_path, bold):
        if not os.path.isfile(source_path):
            fail("source font %s is missing (see scripts/setup.sh)" % source_path)
        self.source = open_quietly(source_path)
        self.bold = bold
        codes = [0x2654 + i for i in range(12)]
        for code in codes:
            if code not in self.source:
                fail("%s has no glyph U+%04X" % (source_path, code))
        scale = EM / self.source.em
        boxes = []
        for code in codes:
            layer = self.source[code].foreground.dup()
            layer.transform(psMat.scale(scale))
            boxes.append(layer.boundingBox())
        tallest = max(b[3] - b[1] for b in boxes)
        widest = max(b[2] - b[0] for b in boxes)
        self.fit = min(PIECE_HEIGHT * EM / tallest, PIECE_WIDTH * EM / widest) * scale

    def piece(self, colour, kind):
        """The piece as drawn in the cell: scaled, made heavier when asked, its foot on the
        common base line and centred across the cell."""
        code = 0x2654 + UNICODE_OFFSET[kind] + (6 if colour == "black" else 0)
        layer = self.source[code].foreground.dup()
        layer.is_quadratic = False
        layer.transform(psMat.scale(self.fit))
        if self.bold:
            layer = area_layer(ink_area(layer).buffer(self.bold / 2, resolution=12))
        x0, y0, x1, _ = layer.boundingBox()
        layer.transform(psMat.translate(EM / 2 - (x0 + x1) / 2, BOTTOM + PIECE_FOOT * EM - y0))
        layer.correctDirection()
        return layer



def flatten(contour, step=4.0):
    """The points of a closed cubic contour, its curves cut into pieces about step units long."""
    points = list(contour)
    first = next((i for i, p in enumerate(points) if p.on_curve), None)
    if first is None:
        return [(p.x, p.y) for p in points]
    points = points[first:] + points[:first] + [points[first]]
    out = []
    i = 0
    while i < len(points) - 1:
        p0 = points[i]
        if points[i + 1].on_curve:
            out.append((p0.x, p0.y))
            i += 1
            continue
        p1, p2, p3 = points[i + 1], points[i + 2], points[i + 3]
        length = (math.hypot(p1.x - p0.x, p1.y - p0.y) + math.hypot(p2.x - p1.x, p2.y - p1.y)
                  + math.hypot(p3.x - p2.x, p3.y - p2.y))
        pieces = max(2, int(length / step))
        for k in range(pieces):
            t = k / pieces
            u = 1 - t
            out.append((u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x
                        + t * t * t * p3.x,
                        u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y
                        + t * t * t * p3.y))
        i += 3
    return out


def ink_area(layer):
    """The area a glyph inks: its contours as polygons, each one inside another cutting a hole
    in it (the glyphs drawn here have no overlapping outlines)."""
    area = Polygon()
    for contour in layer:
        points = flatten(contour)
        if len(points) >= 3:
            area = area.symmetric_difference(Polygon(points).buffer(0))
    return area


def silhouette(layer):
    """The area a piece covers, its inner lines and holes filled, widened by the knock-out
    margin: the part of a dark square kept free of hatching."""
    parts = []
    for contour in layer:
        points = flatten(contour)
        if len(points) >= 3:
            parts.append(Polygon(points).buffer(0))
    return unary_union(parts).buffer(KNOCKOUT_MARGIN, resolution=12)


def hatch_area(style):
    """The dark square's stripes, clipped to the cell, as one area."""
    directions, spacing, width = style
    reach = 2 * EM
    stripes = []
    for angle in directions:
        for k in range(-12, 13):
            stripe = LineString([(-reach, 0), (reach, 0)]).buffer(width / 2, cap_style=2)
            stripe = translate(stripe, 0, k * spacing)
            stripe = rotate(stripe, angle, origin=(0, 0))
            stripes.append(translate(stripe, EM / 2, (BOTTOM + TOP) / 2))
    return unary_union(stripes).intersection(box(0, BOTTOM, EM, TOP))


def area_layer(area):
    """An area made of polygons as a layer of straight-edged contours."""
    layer = fontforge.layer()
    polygons = [area] if isinstance(area, Polygon) else list(getattr(area, "geoms", []))
    for polygon in polygons:
        if not isinstance(polygon, Polygon) or polygon.is_empty:
            continue
        for ring in [polygon.exterior] + list(polygon.interiors):
            points = list(ring.coords)[:-1]
            if len(points) >= 3:
                layer += polygon_contour(points)
    return layer


def add_glyph(font, char, layer):
    glyph = font.createChar(ord(char), "uni%04X" % ord(char))
    glyph.clear()
    if layer is not None:
        glyph.foreground = layer
    glyph.width = EM
    return glyph


def build_font(spec, out_folder):
    font = fontforge.font()
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    face = spec["face"]
    font.familyname = face
    font.fullname = face
    font.fontname = face.replace(" ", "")
    font.weight = "Regular"
    font.copyright = ("Generated by Varnoth's make_chess_fonts.py from the chess symbols of %s"
                      % os.path.basename(SOURCES[spec["source"]]))
    font.encoding = "UnicodeBmp"
    # Ascent plus descent is the cell, with no line gap, in every table that readers consult.
    font.os2_winascent, font.os2_winascent_add = ASCENT, False
    font.os2_windescent, font.os2_windescent_add = DESCENT, False
    font.os2_typoascent, font.os2_typoascent_add = ASCENT, False
    font.os2_typodescent, font.os2_typodescent_add = -DESCENT, False
    font.os2_typolinegap = 0
    font.hhea_ascent, font.hhea_ascent_add = ASCENT, False
    font.hhea_descent, font.hhea_descent_add = -DESCENT, False
    font.hhea_linegap = 0

    shapes = PieceShapes(SOURCES[spec["source"]], spec["bold"])
    hatch = hatch_area(spec["hatch"])
    letters = LETTERS_FONT0 if spec["number"] == 0 else LETTERS_OTHERS
    frame = FRAME_FONT0 if spec["number"] == 0 else FRAME_OTHERS

    notdef = font.createChar(-1, ".notdef")
    notdef.width = EM
    add_glyph(font, " ", None)
    add_glyph(font, "+", area_layer(hatch))
    for colour in ("black", "white"):
        for kind, letter in zip(PIECES, letters[colour]):
            piece = shapes.piece(colour, kind)
            add_glyph(font, letter, piece.dup())
            dark = area_layer(hatch.difference(silhouette(piece)))
            for contour in piece:
                dark += contour
            add_glyph(font, letter.upper(), dark)
    for part, char in zip(FRAME_PARTS, frame):
        layer = frame_piece(part, spec["frame"])
        layer.removeOverlap()
        add_glyph(font, char, layer)

    for glyph in font.glyphs():
        glyph.correctDirection()
        glyph.round()
    path = os.path.join(out_folder, spec["file"])
    font.generate(path + ".tmp.ttf", flags=("opentype",))
    os.replace(path + ".tmp.ttf", path)
    return letters, frame


def check_font(spec, path, letters, frame):
    """Reads the generated file back: the face name, and every character of the maps present
    with the advance width of one cell."""
    font = fontforge.open(path)
    if font.familyname != spec["face"]:
        fail("%s: family name %r instead of %r" % (path, font.familyname, spec["face"]))
    if font.ascent + font.descent != EM:
        fail("%s: ascent plus descent is %d, not the cell %d" % (
            path, font.ascent + font.descent, EM))
    chars = " +" + "".join(letters["black"] + letters["white"])
    chars += chars[2:].upper() + frame
    for char in chars:
        if ord(char) not in font:
            fail("%s: no glyph for %r" % (path, char))
        glyph = font[ord(char)]
        if glyph.width != EM:
            fail("%s: %r is %d units wide, not %d" % (path, char, glyph.width, EM))
        if char != " " and glyph.foreground.isEmpty():
            fail("%s: the glyph for %r is empty" % (path, char))
    font.close()


def main():
    if len(sys.argv) != 2:
        fail("usage: make_chess_fonts.py OUTPUT_FOLDER")
    out_folder = sys.argv[1]
    os.makedirs(out_folder, exist_ok=True)
    for spec in FONTS:
        letters, frame = build_font(spec, out_folder)
        check_font(spec, os.path.join(out_folder, spec["file"]), letters, frame)


if __name__ == "__main__":
    main()
