#!/usr/bin/env python3
"""Checks a capture of the editor window (24-bit BMP): its size, the header
band's colour, the body's colour beside the tree, and the form pane's white.
Prints one "FAIL ..." line per fault; exit code 1 when anything failed.

    check_editor_capture.py BMP --dpi 96
"""
import argparse
import struct
import sys


def s(n, dpi):
    return (n * dpi + 48) // 96


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('bmp')
    parser.add_argument('--dpi', type=int, default=96)
    args = parser.parse_args()
    try:
        data = open(args.bmp, 'rb').read()
    except OSError:
        print('FAIL %s: no capture' % args.bmp)
        return 1
    width, height = struct.unpack_from('<ii', data, 18)
    offset = struct.unpack_from('<I', data, 10)[0]
    row = (width * 3 + 3) // 4 * 4
    failures = []

    def pixel(x, y):  # client-free: window coordinates, the frame included
        at = offset + (height - 1 - y) * row + x * 3
        b, g, r = data[at:at + 3]
        return r, g, b

    dpi = args.dpi
    if (width, height) != (s(1080, dpi), s(760, dpi)):
        failures.append('size %dx%d' % (width, height))
    # The frame of a Wine window is a few pixels; look well inside each band.
    checks = [('header band', s(600, dpi), s(30, dpi) + 24, (28, 64, 112)),
              ('body', s(12, dpi) // 2 + 4, s(300, dpi), (246, 247, 250)),
              ('form pane', s(700, dpi), s(76, dpi) + 30 + s(30, dpi), (255, 255, 255))]
    for name, x, y, colour in checks:
        if pixel(x, y) != colour:
            failures.append('%s at (%d,%d) is %s, not %s' % (name, x, y, pixel(x, y), colour))
    for failure in failures:
        print('FAIL %s: %s' % (args.bmp, failure))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
