#!/usr/bin/env python3
"""Prints a digest of the main window's header band in a screenshot (a
bottom-up 24-bit BMP of the window with its frame): the rows and columns
that the band's colour spans, so that two screenshots compare by what the
header shows whatever the frame looks like. Prints "none" without a band.

    header_band.py BMP
"""
import hashlib
import struct
import sys

HEADER = (28, 64, 112)

data = open(sys.argv[1], 'rb').read()
offset, = struct.unpack_from('<I', data, 10)
width, height = struct.unpack_from('<ii', data, 18)
row_size = (width * 3 + 3) // 4 * 4


def pixel(x, y):
    i = offset + (height - 1 - y) * row_size + x * 3
    b, g, r = data[i:i + 3]
    return (r, g, b)


probe = width - 20
rows = [y for y in range(height) if pixel(probe, y) == HEADER]
if not rows:
    print('none')
    sys.exit(0)
top, bottom = rows[0], rows[-1]
left = next(x for x in range(width) if pixel(x, top) == HEADER)
right = max(x for x in range(width) if pixel(x, top) == HEADER)
digest = hashlib.sha1()
for y in range(top, bottom + 1):
    for x in range(left, right + 1):
        digest.update(bytes(pixel(x, y)))
print('%dx%d %s' % (right - left + 1, bottom - top + 1, digest.hexdigest()[:16]))
