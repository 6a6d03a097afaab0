#!/usr/bin/env python3
"""Writes src/render/font_widths.cpp: the advance widths of the desktop's font (DejaVu Sans)
for the characters our languages use, so that the renderer can fit texts to their boxes the
same way on every backend. Run it again when the font or the ranges change; the
text_fit.font_widths_match_the_font test says when they no longer agree."""
import struct
import sys

FONT = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
OUT = sys.argv[2] if len(sys.argv) > 2 else 'src/render/font_widths.cpp'
RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x400, 0x45F), (0x2010, 0x203A), (0x2190, 0x2193),
          (0x2212, 0x2212), (0x2026, 0x2026)]

data = open(FONT, 'rb').read()
count = struct.unpack('>H', data[4:6])[0]
tables = {}
for k in range(count):
    tag, _, offset, length = struct.unpack('>4sIII', data[12 + 16 * k:28 + 16 * k])
    tables[tag.decode()] = (offset, length)

head = tables['head'][0]
units_per_em = struct.unpack('>H', data[head + 18:head + 20])[0]
hhea = tables['hhea'][0]
ascender, descender, line_gap = struct.unpack('>hhh', data[hhea + 4:hhea + 10])
metrics_count = struct.unpack('>H', data[hhea + 34:hhea + 36])[0]
hmtx = tables['hmtx'][0]
advances = [struct.unpack('>H', data[hmtx + 4 * g:hmtx + 4 * g + 2])[0] for g in range(metrics_count)]

cmap = tables['cmap'][0]
subtables = struct.unpack('>H', data[cmap + 2:cmap + 4])[0]
glyph_of = {}
for k in range(subtables):
    platform, encoding, offset = struct.unpack('>HHI', data[cmap + 4 + 8 * k:cmap + 12 + 8 * k])
    at = cmap + offset
    if struct.unpack('>H', data[at:at + 2])[0] != 4 or (platform, encoding) not in ((3, 1), (0, 3)):
        continue
    segments = struct.unpack('>H', data[at + 6:at + 8])[0] // 2
    ends = struct.unpack('>%dH' % segments, data[at + 14:at + 14 + 2 * segments])
    starts_at = at + 16 + 2 * segments
    starts = struct.unpack('>%dH' % segments, data[starts_at:starts_at + 2 * segments])
    deltas_at = starts_at + 2 * segments
    deltas = struct.unpack('>%dh' % segments, data[deltas_at:deltas_at + 2 * segments])
    range_at = deltas_at + 2 * segments
    range_offsets = struct.unpack('>%dH' % segments, data[range_at:range_at + 2 * segments])
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if range_offsets[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                where = range_at + 2 * s + range_offsets[s] + 2 * (c - starts[s])
                glyph = struct.unpack('>H', data[where:where + 2])[0]
                glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
            if glyph:
                glyph_of[c] = glyph
    break

rows = []
for first, last in RANGES:
    for c in range(first, last + 1):
        if c in glyph_of:
            g = glyph_of[c]
            rows.append((c, advances[min(g, metrics_count - 1)]))
rows.sort()

with open(OUT, 'w') as out:
    out.write('// Made by tools/font_widths.py from DejaVuSans.ttf; do not edit by hand.\n\n')
    out.write('#include "render/font_widths.h"\n\n#include <array>\n\nnamespace mw {\n\n')
    out.write('namespace {\n\n')
    out.write('constexpr std::array<GlyphAdvance, %d> kAdvances = {{\n' % len(rows))
    line = '   '
    for c, w in rows:
        item = ' {0x%04X, %d},' % (c, w)
        if len(line) + len(item) > 98:
            out.write(line + '\n')
            line = '   '
        line += item
    out.write(line + '\n}};\n\n} // namespace\n\n')
    out.write('const FontWidths& dejaVuSansWidths() {\n')
    out.write('  static const FontWidths widths{%d, %d, %d, %d, kAdvances};\n' %
              (units_per_em, ascender, -descender, line_gap))
    out.write('  return widths;\n}\n\n} // namespace mw\n')
print('%d glyphs, %d units per em, ascender %d, descender %d' % (len(rows), units_per_em, ascender, descender))
