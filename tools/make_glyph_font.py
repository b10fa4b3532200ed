#!/usr/bin/python3
"""Builds the astrological glyph font "Nembra".

The program draws every planet, sign, aspect and axis as one letter in the
font family "Nembra"; this script makes that font: at each of those letters
it puts the astrological symbol, taken from the outlines of Symbola (the
symbols) and DejaVu Sans (the letter-like marks), scaled to one size and
placed on the baseline. Every other character is left out, so text in the
font falls back to the interface font.

Run with Debian's fontforge bindings:
    /usr/bin/python3 tools/make_glyph_font.py [output.ttf]
(packages python3-fontforge, fonts-symbola, fonts-dejavu-core). The default
output is assets/fonts/Nembra.ttf.
"""
import os
import sys

import fontforge
import psMat

SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

EM = 2048
ASCENT = 1638
DESCENT = 410
# Symbols are scaled to this height (a little above the cap height of the
# interface font) unless that makes them wider than MAX_WIDTH.
SYMBOL_HEIGHT = 1450
MAX_WIDTH = 1900
SIDE_BEARING = 110

# letter -> (what it stands for, source, code points drawn side by side)
# Sources: "symbola" for the astrological symbols, "dejavu" for letters.
GLYPHS = {
    # planets and the mean lunar nodes
    "A": ("Sun", "symbola", [0x2609]),
    "B": ("Moon", "symbola", [0x263D]),
    "C": ("Mercury", "symbola", [0x263F]),
    "D": ("Venus", "symbola", [0x2640]),
    "E": ("Mars", "symbola", [0x2642]),
    "F": ("Jupiter", "symbola", [0x2643]),
    "G": ("Saturn", "symbola", [0x2644]),
    "H": ("Uranus", "symbola", [0x2645]),
    "I": ("Neptune", "symbola", [0x2646]),
    "J": ("Pluto", "symbola", [0x2647]),
    "K": ("ascending lunar node", "symbola", [0x260A]),
    "L": ("descending lunar node", "symbola", [0x260B]),
    # signs
    "a": ("Aries", "symbola", [0x2648]),
    "b": ("Taurus", "symbola", [0x2649]),
    "c": ("Gemini", "symbola", [0x264A]),
    "d": ("Cancer", "symbola", [0x264B]),
    "e": ("Leo", "symbola", [0x264C]),
    "f": ("Virgo", "symbola", [0x264D]),
    "g": ("Libra", "symbola", [0x264E]),
    "h": ("Scorpio", "symbola", [0x264F]),
    "i": ("Sagittarius", "symbola", [0x2650]),
    "j": ("Capricorn", "symbola", [0x2651]),
    "k": ("Aquarius", "symbola", [0x2652]),
    "l": ("Pisces", "symbola", [0x2653]),
    # aspects
    "M": ("conjunction", "symbola", [0x260C]),
    "N": ("semi-sextile", "symbola", [0x26BA]),
    "O": ("semi-square", "symbola", [0x2220]),
    "P": ("sextile", "symbola", [0x26B9]),
    "R": ("square", "symbola", [0x25A1]),
    "S": ("trine", "symbola", [0x25B3]),
    "T": ("sesquisquare", "symbola", [0x26BC]),
    "V": ("quincunx", "symbola", [0x26BB]),
    "W": ("opposition", "symbola", [0x260D]),
    # axes
    "n": ("Ascendant", "dejavu", [ord("A"), ord("C")]),
    "o": ("Midheaven", "dejavu", [ord("M"), ord("C")]),
    "p": ("Descendant", "dejavu", [ord("D"), ord("C")]),
    "q": ("Imum Coeli", "dejavu", [ord("I"), ord("C")]),
    # marks of a planet: stationary, retrograde
    "s": ("stationary", "dejavu", [ord("S"), ord("t")]),
    "r": ("retrograde", "symbola", [0x211E]),
    # true lunar nodes: the node symbols, underlined
    "y": ("true ascending lunar node", "symbola", [0x260A]),
    "z": ("true descending lunar node", "symbola", [0x260B]),
    # declination: parallel, contra-parallel
    "X": ("parallel", "symbola", [0x2225]),
    "Y": ("contra-parallel", "symbola", [0x22D5]),
    # primary directions: direct, converse
    "u": ("direct", "dejavu", [0x2192]),
    "Z": ("converse", "dejavu", [0x2190]),
    # "no planet" in glyph text
    "-": ("none", "dejavu", [0x2013]),
}
UNDERLINED = {"y", "z"}
# Text-like marks keep the height of their source above the baseline, at
# this scale: the two-letter marks a little smaller, so that all four axes
# come out alike.
NATURAL_SIZE = {"n": 0.7, "o": 0.7, "p": 0.7, "q": 0.7, "s": 0.7, "u": 1.0, "Z": 1.0, "-": 1.0}

COPYRIGHT = (
    "Nembra: astrological symbols at Latin letters for Nembrasky. Symbol outlines from Symbola "
    "(George Douros; free for any use). Letter outlines from DejaVu Sans (Bitstream Vera fonts "
    "copyright (c) 2003 Bitstream, Inc.; DejaVu changes are in the public domain). See Nembra-LICENSE.txt."
)


def source_layer(font, codepoint):
    if codepoint not in font:
        raise SystemExit(f"{font.fontname} has no glyph for U+{codepoint:04X}")
    glyph = font[codepoint]
    glyph.unlinkRef()
    return glyph.foreground.dup(), glyph.width


def combined_layer(font, codepoints):
    """The glyphs of the code points set side by side, as one layer."""
    layer = None
    x = 0
    for cp in codepoints:
        part, width = source_layer(font, cp)
        part.transform(psMat.translate(x, 0))
        if layer is None:
            layer = part
        else:
            layer += part
        x += width
    return layer


def underline(layer):
    xmin, ymin, xmax, ymax = layer.boundingBox()
    thickness = 90
    top = ymin - 120
    bar = fontforge.contour()
    bar.is_quadratic = layer.is_quadratic
    bar.moveTo(xmin, top - thickness)
    bar.lineTo(xmin, top)
    bar.lineTo(xmax, top)
    bar.lineTo(xmax, top - thickness)
    bar.closed = True
    layer += bar
    return layer


def normalised(layer, natural_scale):
    """Scaled to the symbol height (or the largest width) on the baseline;
    a natural-size mark keeps its size and height above the baseline."""
    xmin, ymin, xmax, ymax = layer.boundingBox()
    width, height = xmax - xmin, ymax - ymin
    if natural_scale:
        scale = min(natural_scale, MAX_WIDTH / width)
        layer.transform(psMat.translate(-xmin, 0))
    else:
        scale = min(SYMBOL_HEIGHT / height, MAX_WIDTH / width)
        layer.transform(psMat.translate(-xmin, -ymin))
    layer.transform(psMat.scale(scale))
    layer.transform(psMat.translate(SIDE_BEARING, 0))
    return layer, int(round(width * scale)) + 2 * SIDE_BEARING


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "fonts", "Nembra.ttf")
    sources = {"symbola": fontforge.open(SYMBOLA), "dejavu": fontforge.open(DEJAVU)}
    for src in sources.values():
        if src.em != EM:
            src.em = EM

    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.layers["Fore"].is_quadratic = True  # TrueType outlines, like both sources
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.familyname = "Nembra"
    font.fontname = "Nembra-Regular"
    font.fullname = "Nembra"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = COPYRIGHT
    font.appendSFNTName("English (US)", "License", "Symbola: free for any use. DejaVu Sans: Bitstream Vera licence.")
    font.appendSFNTName("English (US)", "Descriptor", "Astrological glyph font of Nembrasky")

    notdef = font.createChar(-1, ".notdef")
    notdef.width = EM // 2
    space = font.createChar(ord(" "), "space")
    space.width = EM // 3

    for letter, (meaning, source, codepoints) in GLYPHS.items():
        layer = combined_layer(sources[source], codepoints)
        if letter in UNDERLINED:
            layer = underline(layer)
        layer, advance = normalised(layer, NATURAL_SIZE.get(letter))
        glyph = font.createChar(ord(letter), fontforge.nameFromUnicode(ord(letter)))
        glyph.foreground = layer
        glyph.width = advance
        glyph.comment = meaning
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.round()

    font.os2_weight = 400
    # Absolute line metrics (not offsets from the outlines' extent).
    font.os2_typoascent_add = font.os2_typodescent_add = False
    font.os2_winascent_add = font.os2_windescent_add = False
    font.hhea_ascent_add = font.hhea_descent_add = False
    font.os2_typolinegap = font.hhea_linegap = 0
    font.os2_typoascent, font.os2_typodescent = ASCENT, -DESCENT
    font.os2_winascent, font.os2_windescent = ASCENT, DESCENT
    font.hhea_ascent, font.hhea_descent = ASCENT, -DESCENT
    font.generate(output, flags=("opentype",))
    print(f"{output}: {len(GLYPHS)} symbols")


if __name__ == "__main__":
    main()
