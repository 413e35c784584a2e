#!/usr/bin/env python3
"""Checks a capture of the editor window (24-bit BMP): its size, the header
band's colour, the body's colour beside the tree, and the form pane's white;
with --selection-shown, that the tree shows its selected row and the row
above it (for a kind's first entry, the kind's own row).
Prints one "FAIL ..." line per fault; exit code 1 when anything failed.

    check_editor_capture.py BMP --dpi 96 [--selection-shown]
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
    parser.add_argument('--selection-shown', action='store_true')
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
    if args.selection_shown:
        # Down the tree, clear of its frame and scroll bars: each row of
        # pixels is the tree's white, the selected row's light colour (neither
        # white nor the window's body, which also shows between rows), or
        # else. The selected row is a band of its colour as tall as a row,
        # under a row of the tree's white: the one it stands under.
        left, right = s(16, dpi), s(240, dpi)

        def kind(y):
            colours = {}
            for x in range(left, right):
                colours[pixel(x, y)] = colours.get(pixel(x, y), 0) + 1
            colour, many = max(colours.items(), key=lambda item: item[1])
            if many < 0.4 * (right - left):
                return 'other'
            if colour == (255, 255, 255):
                return 'white'
            return 'selected' if min(colour) >= 200 and colour != (246, 247, 250) else 'other'

        kinds = [kind(y) for y in range(s(60, dpi) + 24, s(72, dpi) + 24 + s(500, dpi))]
        band = next((i for i in range(len(kinds)) if kinds[i:i + s(12, dpi)] == ['selected'] * s(12, dpi)), None)
        if band is None:
            failures.append('no selected row in view in the tree')
        elif kinds[max(band - s(24, dpi), 0):band].count('white') < s(12, dpi):
            failures.append('the row above the selected one is out of view')
    for failure in failures:
        print('FAIL %s: %s' % (args.bmp, failure))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
