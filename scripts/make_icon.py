#!/usr/bin/env python3
"""Draws the program icon (a voxel block on a rounded blue tile, with a small
orange spark) and writes it as assets/icon/talleron.ico in seven sizes up to
256 x 256, each a 32-bit image with its mask. Standard library only.

    scripts/make_icon.py [output.ico]
"""
import os
import struct
import sys

SIZES = [16, 24, 32, 48, 64, 128, 256]
SAMPLES = 4  # per axis, for smooth edges


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# The drawing in a unit square: later shapes lie over earlier ones.
CX, TOP, MID, BOTTOM, HALF = 0.5, 0.20, 0.38, 0.84, 0.29
TOP_FACE = [(CX, TOP), (CX + HALF, MID - 0.02), (CX, MID + 0.16), (CX - HALF, MID - 0.02)]
LEFT_FACE = [(CX - HALF, MID - 0.02), (CX, MID + 0.16), (CX, BOTTOM), (CX - HALF, BOTTOM - 0.18)]
RIGHT_FACE = [(CX + HALF, MID - 0.02), (CX, MID + 0.16), (CX, BOTTOM), (CX + HALF, BOTTOM - 0.18)]
SPARK = [(0.80, 0.08), (0.84, 0.18), (0.94, 0.22), (0.84, 0.26), (0.80, 0.36), (0.76, 0.26), (0.66, 0.22), (0.76, 0.18)]
SHAPES = [
    (lambda x, y: inside_rounded(x, y, 0.03, 0.03, 0.97, 0.97, 0.18), (28, 64, 112)),
    (lambda x, y: inside_polygon(x, y, TOP_FACE), (132, 204, 120)),
    (lambda x, y: inside_polygon(x, y, LEFT_FACE), (150, 104, 66)),
    (lambda x, y: inside_polygon(x, y, RIGHT_FACE), (112, 76, 48)),
    (lambda x, y: inside_polygon(x, y, SPARK), (240, 160, 40)),
]


def pixel(px, py, size):
    red = green = blue = alpha = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            colour = None
            for test, fill in SHAPES:
                if test(x, y):
                    colour = fill
            if colour:
                red += colour[0]; green += colour[1]; blue += colour[2]; alpha += 1
    if alpha == 0:
        return (0, 0, 0, 0)
    return (round(red / alpha), round(green / alpha), round(blue / alpha), round(255 * alpha / SAMPLES ** 2))


def image(size):
    rows = []
    for py in range(size - 1, -1, -1):  # bottom-up
        row = bytearray()
        for px in range(size):
            r, g, b, a = pixel(px, py, size)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b''.join(rows) + bytes(mask_row * size)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'assets', 'icon', 'talleron.ico')
    images = [image(size) for size in SIZES]
    data = struct.pack('<HHH', 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for size, body in zip(SIZES, images):
        data += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    with open(out, 'wb') as f:
        f.write(data + b''.join(images))


if __name__ == '__main__':
    main()
