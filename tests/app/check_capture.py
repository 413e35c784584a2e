#!/usr/bin/env python3
"""Checks a capture of the main window (24-bit BMP) against the window's
layout: the image size, the colours of the header, body and footer bands at
their places, the colour of the status line's text and the colours in the
mod list. Prints one "FAIL ..." line per fault and, last, digests of a few
regions ("detail=... header=... footer=...") that the caller compares
between captures. Exit code 1 when anything failed.

    check_capture.py BMP --dpi 96 [--status green|orange|grey] [--list-colours green,orange]
                     [--report-colours grey,dark] [--report-lacks black] [--details-whole]

--details-whole: the mod's summary and status between its first detail line and
the step buttons are shown whole: no "…" stands in them (a cut text ends in one).
"""
import argparse
import hashlib
import struct
import sys

COLOURS = {
    'header': (28, 64, 112),
    'body': (246, 247, 250),
    'footer': (233, 236, 242),
    'green': (22, 128, 60),
    'orange': (176, 104, 0),
    'grey': (96, 104, 118),
    'dark': (30, 34, 42),
    'black': (0, 0, 0),
}
failures = []


def fail(text):
    failures.append(text)
    print('FAIL ' + text)


def s(n, dpi):
    # MulDiv rounding: half away from zero.
    return (n * dpi + 48) // 96


class Image:
    def __init__(self, path):
        data = open(path, 'rb').read()
        if data[:2] != b'BM':
            raise SystemExit('FAIL not a BMP: ' + path)
        offset, = struct.unpack_from('<I', data, 10)
        self.width, self.height, _, bits = struct.unpack_from('<iiHH', data, 18)
        if bits != 24 or self.height <= 0:
            raise SystemExit('FAIL not a bottom-up 24-bit BMP')
        self.row = (self.width * 3 + 3) // 4 * 4
        size, = struct.unpack_from('<I', data, 2)
        if size != 54 + self.row * self.height or len(data) != size:
            fail('file size %d, header says %d, expected %d' % (len(data), size, 54 + self.row * self.height))
        self.data = data
        self.offset = offset

    def at(self, x, y):
        i = self.offset + (self.height - 1 - y) * self.row + x * 3
        b, g, r = self.data[i:i + 3]
        return (r, g, b)

    def region(self, x, y, w, h):
        return [self.at(i, j) for j in range(max(y, 0), min(y + h, self.height))
                for i in range(max(x, 0), min(x + w, self.width))]


def near(a, b, tolerance=10):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def count(pixels, colour, tolerance=10):
    return sum(1 for p in pixels if near(p, colour, tolerance))


def ink_components(image, x, y, w, h, background, threshold=90):
    """The connected groups of pixels that differ from the background, as
    (left, top, right, bottom) boxes in image coordinates."""
    ink = set()
    for j in range(max(y, 0), min(y + h, image.height)):
        for i in range(max(x, 0), min(x + w, image.width)):
            if sum(abs(p - q) for p, q in zip(image.at(i, j), background)) > threshold:
                ink.add((i, j))
    boxes = []
    while ink:
        stack = [ink.pop()]
        left, top = right, bottom = stack[0]
        while stack:
            i, j = stack.pop()
            left, right, top, bottom = min(left, i), max(right, i), min(top, j), max(bottom, j)
            for step in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
                near_pixel = (i + step[0], j + step[1])
                if near_pixel in ink:
                    ink.remove(near_pixel)
                    stack.append(near_pixel)
        boxes.append((left, top, right, bottom))
    return boxes


def ellipses(boxes, dpi):
    """The places of three dots in a row, as a text cut with "…" ends: three
    small groups on one baseline, evenly spaced, nothing else above them."""
    dot = max(2, s(3, dpi))
    dots = sorted(b for b in boxes if b[2] - b[0] < dot and b[3] - b[1] < dot)
    found = []
    for first in dots:
        row = [first]
        for other in dots:
            last = row[-1]
            gap = other[0] - last[2]
            if other is not first and 0 < gap <= 3 * dot and abs(other[3] - last[3]) <= 1 and len(row) < 3:
                row.append(other)
        if len(row) < 3:
            continue
        span = (row[0][0], row[2][2])
        alone = not any(b not in row and b[0] <= span[1] and b[2] >= span[0] and b[3] >= row[0][1] - s(8, dpi)
                        and b[1] <= row[0][3] for b in boxes)
        if alone:
            found.append(span + (row[0][3],))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('bmp')
    parser.add_argument('--dpi', type=int, default=96)
    parser.add_argument('--status')
    parser.add_argument('--list-colours', default='')
    parser.add_argument('--report-colours', default='')
    parser.add_argument('--report-lacks', default='')
    parser.add_argument('--details-whole', action='store_true')
    args = parser.parse_args()
    dpi = args.dpi
    image = Image(args.bmp)

    if (image.width, image.height) != (s(1060, dpi), s(720, dpi)):
        fail('size %dx%d, expected %dx%d' % (image.width, image.height, s(1060, dpi), s(720, dpi)))

    # The client area starts where the header band does; the frame is as
    # wide on the left, right and bottom.
    top = next((y for y in range(image.height) if image.at(image.width // 2, y) == COLOURS['header']), None)
    if top is None:
        fail('no header band')
        return 1
    left = next((x for x in range(image.width) if image.at(x, top + 2) == COLOURS['header']), 0)
    width, height = image.width - 2 * left, image.height - top - left

    def client(x, y):
        return image.at(left + x, top + y)

    def expect(label, x, y, colour):
        got = client(x, y)
        if got != COLOURS[colour]:
            fail('%s at (%d, %d): %s, expected %s %s' % (label, x, y, got, colour, COLOURS[colour]))

    header, footer = s(70, dpi), s(48, dpi)
    expect('header band', width - s(10, dpi), s(5, dpi), 'header')
    expect('header band bottom row', s(5, dpi), header - 1, 'header')
    expect('body below the header', s(5, dpi), header, 'body')
    expect('body at the left', s(5, dpi), header + s(100, dpi), 'body')
    expect('body above the footer', s(5, dpi), height - footer - 1, 'body')
    expect('footer band top row', s(5, dpi), height - footer, 'footer')
    expect('footer band', s(5, dpi), height - s(5, dpi), 'footer')
    expect('footer between text and buttons', width - s(90, dpi) - s(130, dpi) - s(150, dpi) - s(14, dpi) - s(20, dpi),
           height - s(5, dpi), 'footer')

    m, column = s(14, dpi), s(300, dpi)
    first = s(14, dpi) + s(70, dpi)
    right_x = column + 2 * m
    right_w = width - right_x - m
    # The summary and the status below the first detail line take the lines
    # they need, and the step buttons and the report pane move down under
    # them: the pane is found by its top border, a line across its width,
    # and the steps stand 76 units above it.
    report_top = first + s(100, dpi) + s(64, dpi) + s(12, dpi)
    for y in range(first + s(52, dpi), height - footer):
        run = sum(1 for x in range(right_x + s(10, dpi), right_x + right_w - s(10, dpi))
                  if sum(abs(p - q) for p, q in zip(client(x, y), COLOURS['body'])) > 30)
        if run >= (right_w - s(20, dpi)) * 0.95:
            report_top = y
            break
    band_x, band_w = left + right_x, right_w - s(170, dpi) - s(8, dpi)
    band_top = top + first + s(52, dpi)
    band_bottom = top + report_top - s(12, dpi) - s(64, dpi)

    if args.status:
        # The status starts at its first row in its colour: the summary above
        # it has none of the status colours but grey.
        status_top = next((y for y in range(band_top, band_bottom)
                           if count(image.region(band_x, y, band_w, 1), COLOURS[args.status], 6) > 0), None)
        pixels = image.region(band_x, status_top, band_w, band_bottom - status_top) if status_top is not None else []
        if count(pixels, COLOURS[args.status], 6) < 8:
            fail('status line has no %s text' % args.status)
        for other in ('green', 'orange', 'grey'):
            if other != args.status and count(pixels, COLOURS[other], 6) > 0:
                fail('status line has %s text, expected only %s' % (other, args.status))

    if args.details_whole:
        boxes = ink_components(image, band_x, band_top, band_w, band_bottom - band_top, COLOURS['body'])
        if not boxes:
            fail('no summary or status text below the first detail line')
        for x0, x1, baseline in ellipses(boxes, dpi):
            fail('a summary or status line is cut: "…" at x %d-%d, y %d' % (x0 - left, x1 - left, baseline - top))

    list_top = first + s(26, dpi)
    list_pixels = image.region(left + m, top + list_top, column, s(200, dpi))
    for colour in filter(None, args.list_colours.split(',')):
        if count(list_pixels, COLOURS[colour], 6) < 8:
            fail('mod list has no %s text' % colour)

    report_pixels = image.region(left + right_x + 2, top + report_top + 2, right_w - 4, s(250, dpi))
    for colour in filter(None, args.report_colours.split(',')):
        if count(report_pixels, COLOURS[colour], 6) < 8:
            fail('report pane has no %s text' % colour)
    for colour in filter(None, args.report_lacks.split(',')):
        if count(report_pixels, COLOURS[colour], 0) > 0:
            fail('report pane has %s text' % colour)

    def digest(x, y, w, h):
        return hashlib.md5(repr(image.region(left + x, top + y, w, h)).encode()).hexdigest()[:12]

    print('detail=%s header=%s footer=%s' % (
        digest(right_x, first - s(4, dpi), right_w - s(178, dpi), s(96, dpi)),
        digest(0, 0, width, header),
        digest(0, height - footer, width, footer)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
