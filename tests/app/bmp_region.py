#!/usr/bin/env python3
"""Prints a digest of a rectangle of a screenshot (a bottom-up 24-bit BMP),
so that what a control shows compares between two screenshots; with OUT, also
writes the rectangle alone as a BMP to look at.

    bmp_region.py BMP LEFT TOP RIGHT BOTTOM [OUT]
"""
import hashlib
import struct
import sys

data = open(sys.argv[1], 'rb').read()
left, top, right, bottom = (int(value) for value in sys.argv[2:6])
offset, = struct.unpack_from('<I', data, 10)
width, height = struct.unpack_from('<ii', data, 18)
row_size = (width * 3 + 3) // 4 * 4
left, top = max(left, 0), max(top, 0)
right, bottom = min(right, width), min(bottom, height)
rows = []
for y in range(top, bottom):
    start = offset + (height - 1 - y) * row_size + left * 3
    rows.append(data[start:start + (right - left) * 3])
print('%dx%d %s' % (right - left, bottom - top, hashlib.sha1(b''.join(rows)).hexdigest()[:16]))
if len(sys.argv) > 6:
    out_width, out_height = right - left, bottom - top
    out_row = (out_width * 3 + 3) // 4 * 4
    pixels = b''.join(row + b'\0' * (out_row - len(row)) for row in reversed(rows))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, out_width, out_height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(sys.argv[6], 'wb').write(header + info + pixels)
