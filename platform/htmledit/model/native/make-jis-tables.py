#!/usr/bin/env python3
# Writes ../HtmlJisTables.cpp: JIS X 0208 (with the extensions code page 932 reads: NEC
# row 13 and the IBM rows 89-92) and JIS X 0212 as rows of 94 UTF-16 code units, from
# Python's converters: 0208 through code page 932, so that ISO-2022-JP and EUC-JP read
# as Shift_JIS files do, and 0212 through EUC-JP, with 0x2237 as FULLWIDTH TILDE as the
# system converters give it.
import os

def sjis(j1, j2):
    s1 = ((j1 + 1) >> 1) + (0x70 if j1 <= 0x5E else 0xB0)
    s2 = j2 + ((0x1F if j2 < 0x60 else 0x20) if j1 & 1 else 0x7E)
    return bytes([s1, s2])

def cell(data, encoding):
    try:
        text = data.decode(encoding)
    except UnicodeDecodeError:
        return 0
    return ord(text) if len(text) == 1 and ord(text) < 0x10000 else 0

def rows(lookup):
    table = []
    for j1 in range(0x21, 0x7F):
        table.append([lookup(j1, j2) for j2 in range(0x21, 0x7F)])
    return table

jis0208 = rows(lambda j1, j2: cell(sjis(j1, j2), 'cp932'))
jis0212 = rows(lambda j1, j2: cell(bytes([0x8F, j1 | 0x80, j2 | 0x80]), 'euc_jp'))
jis0212[0x22 - 0x21][0x37 - 0x21] = 0xFF5E

def emit(out, name, table):
    used = [r for r in range(94) if any(table[r])]
    out.write('// Row of each JIS row (0x21-0x7E) in %s, or kNoRow.\n' % name)
    out.write('const uint8_t %sRows[94] = {\n' % name)
    index = {r: i for i, r in enumerate(used)}
    cells = [str(index[r]) if r in index else 'kNoRow' for r in range(94)]
    for k in range(0, 94, 12):
        out.write('    ' + ', '.join(cells[k:k + 12]) + ',\n')
    out.write('};\n\n')
    out.write('const uint16_t %s[%d][94] = {\n' % (name, len(used)))
    for r in used:
        out.write('    {  // row %d\n' % (r + 1))
        for k in range(0, 94, 12):
            out.write('        ' + ', '.join('0x%04X' % v for v in table[r][k:k + 12]) + ',\n')
        out.write('    },\n')
    out.write('};\n\n')

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, '..', 'HtmlJisTables.cpp'), 'w') as out:
    out.write('// JIS X 0208 and JIS X 0212 to UTF-16, made by native/make-jis-tables.py; 0 is no character.\n')
    out.write('#include "HtmlJisTables.h"\n\nnamespace htmledit {\n\n// clang-format off\n')
    emit(out, 'kJisX0208', jis0208)
    emit(out, 'kJisX0212', jis0212)
    out.write('// clang-format on\n\n}  // namespace htmledit\n')
