#!/usr/bin/env python3
"""Turns a 24-bit bottom-up BMP (a window capture) into a PNG file beside it
or at the given path. Standard library only.

    scripts/bmp_to_png.py capture.bmp [out.png]
"""
import struct
import sys
import zlib


def convert(source, target):
    data = open(source, 'rb').read()
    if data[:2] != b'BM':
        raise SystemExit('%s: not a BMP file' % source)
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 24 or height <= 0:
        raise SystemExit('%s: not a bottom-up 24-bit BMP' % source)
    row = (width * 3 + 3) // 4 * 4
    raw = bytearray()
    for y in range(height):
        start = offset + (height - 1 - y) * row
        line = bytearray(data[start:start + width * 3])
        line[0::3], line[2::3] = line[2::3], line[0::3]  # BGR to RGB
        raw += b'\0' + line

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    open(target, 'wb').write(png)


if __name__ == '__main__':
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    source = sys.argv[1]
    convert(source, sys.argv[2] if len(sys.argv) == 3 else source.rsplit('.', 1)[0] + '.png')
