#!/usr/bin/env python3
"""Draws the pictures, icons and pointers of both windows as XPM files (32 x 32, the
folder list's two folders 16 x 16), which the program compiles in as C arrays, and the
program's desktop icon at every size a desktop asks for.

Run it (from any folder) to write the files of src/resources/ again; they are committed
so that the build needs no Python. The desktop icon (desktop/tavrel-<size>.png and the scalable
desktop/tavrel.svg) is the program icon's picture described as shapes and drawn afresh
for each size on that size's pixel grid: edges land on whole pixels, outlines keep a
thin width instead of growing with the size, the display's text is a dot matrix at the
large sizes and a plain line where no text could be read.
"""

import os
import struct
import zlib

PALETTE = {  # the 16 colours of the classic palette, plus transparency
    ' ': 'None', 'k': '#000000', 'r': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0', 'd': '#808080',
    'R': '#FF0000', 'G': '#00FF00', 'Y': '#FFFF00', 'B': '#0000FF', 'M': '#FF00FF',
    'C': '#00FFFF', 'w': '#FFFFFF',
}


class Canvas:
    def __init__(self, fill=' ', size=32):
        self.size = size
        self.px = [[fill] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c):
        for y in range(self.size):
            for x in range(self.size):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def text(self, x, y, s, c):
        for ch in s:
            rows = FONT[ch]
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == '#':
                        self.set(x + dx, y + dy, c)
            x += len(rows[0]) + 1

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = [f'/* XPM */', f'static const char *{name}_xpm[] = {{',
                 f'"{self.size} {self.size} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.px]
        lines[-1] = lines[-1].rstrip(',')
        lines.append('};')
        return '\n'.join(lines) + '\n'


FONT = {  # 3 x 5 digits and letters
    'M': ['#.#', '###', '###', '#.#', '#.#'], '0': ['###', '#.#', '#.#', '#.#', '###'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'], '2': ['##.', '..#', '.#.', '#..', '###'],
    '.': ['.', '.', '.', '.', '#'], 'T': ['###', '.#.', '.#.', '.#.', '.#.'],
    'E': ['###', '#..', '##.', '#..', '###'], 'X': ['#.#', '#.#', '.#.', '#.#', '#.#'],
    'I': ['#', '#', '#', '#', '#'],
}


def program_icon():
    """A grey device panel: a display with a coded name, two input lines, a button."""
    c = Canvas()
    c.rect(1, 3, 30, 28, 's')
    c.frame(1, 3, 30, 28, 'k')
    c.line(2, 4, 29, 4, 'w')
    c.line(2, 4, 2, 27, 'w')
    c.rect(4, 7, 27, 14, 'k')
    c.text(5, 8, 'M012.T', 'G')
    for y in (17, 21):
        c.rect(4, y, 19, y + 2, 'w')
        c.frame(4, y, 19, y + 2, 'd')
        c.rect(6, y + 1, 12, y + 1, 'g')
    c.rect(22, 18, 27, 24, 's')
    c.frame(22, 18, 27, 24, 'k')
    c.line(22, 18, 26, 18, 'w')
    c.line(22, 18, 22, 23, 'w')
    c.rect(23, 25, 28, 25, 'd')
    return c


def flag_picture():
    """A green and yellow flag with a blue globe, waving on a grey pole."""
    c = Canvas()
    c.rect(3, 2, 4, 30, 'd')
    c.line(5, 2, 5, 30, 's')
    c.disc(4, 2, 1.5, 'o')
    for x in range(6, 30):
        wave = round(1.5 * __import__('math').sin((x - 6) / 4.0))
        c.rect(x, 4 + wave, x, 19 + wave, 'g')
    for x in range(6, 30):
        wave = round(1.5 * __import__('math').sin((x - 6) / 4.0))
        mid = 11.5 + wave
        half = 6.5 - abs(x - 18) * 6.5 / 12
        if half > 0:
            c.rect(x, round(mid - half), x, round(mid + half), 'Y')
    c.disc(18, 11.5, 4, 'B')
    c.line(14, 11, 22, 12, 'w')
    return c


def exit_picture():
    """A black-on-white sign reading EXIT with an arrow up and to the right."""
    c = Canvas('w')
    c.frame(0, 0, 31, 31, 'k')
    c.frame(1, 1, 30, 30, 'k')
    c.text(5, 20, 'EXIT', 'k')
    c.line(8, 16, 22, 5, 'k')
    c.line(9, 16, 23, 5, 'k')
    c.rect(17, 4, 24, 5, 'k')
    c.rect(23, 4, 24, 11, 'k')
    return c


def hand_pointer():
    """A white pointing hand with a black outline, its finger tip at (0, 0)."""
    shape = [
        'kk..............',
        'kwwk............',
        '.kwwk...........',
        '..kwwk..........',
        '...kwwk.........',
        '....kwwkkk......',
        '.....kwwwwkk....',
        '....kkwwwwwwkk..',
        '...kwwkwwwwwwwk.',
        '...kwwwwwwwwwwk.',
        '....kwwwwwwwwwk.',
        '.....kwwwwwwwwk.',
        '......kwwwwwwk..',
        '.......kwwwwwk..',
        '........kkkkk...',
    ]
    c = Canvas()
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch != '.':
                c.set(x, y, ch)
    return c


# The folder list's folders, 16 x 16 as the list shows them, drawn in the palette: a
# closed one for the subfolders, an open one for the open folder and its ancestors.
CLOSED_FOLDER = [
    '................',
    '................',
    '.kkkkk..........',
    'kwYYYYk.........',
    'kwYYYYYkkkkkkkk.',
    'kwwwwwwwwwwwwwk.',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'koooooooooooook.',
    'kkkkkkkkkkkkkkk.',
    '................',
    '................',
]
OPEN_FOLDER = [
    '................',
    '................',
    '.kkkkk..........',
    'kwYYYYk.........',
    'kwYYYYYkkkkkkk..',
    'kwYYYYYYYYYYYok.',
    'kwYYYYYYYYYYYok.',
    'kwYkkkkkkkkkkkkk',
    'kwkwwwwwwwwwwwwk',
    'kwkwYYYYYYYYYYok',
    'kkwYYYYYYYYYYok.',
    'kkwYYYYYYYYYYok.',
    'kwoooooooooook..',
    'kkkkkkkkkkkkkk..',
    '................',
    '................',
]


def folder(shape):
    c = Canvas(size=16)
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch != '.':
                c.set(x, y, ch)
    return c


def about_icon():
    """A written page with a folded corner and a blue signature."""
    c = Canvas()
    c.rect(7, 3, 26, 30, 'd')  # shadow, one pixel down and right
    c.rect(6, 2, 25, 29, 'w')
    for i in range(6):  # cut the top-right corner away above the fold
        for x in range(20 + i + 1, 27):
            c.set(x, 2 + i, ' ')
    c.set(26, 8, 'd')
    for i in range(6):  # the folded-over corner
        c.rect(20, 2 + i, 20 + i, 2 + i, 's')
    c.line(20, 2, 20, 7, 'd')
    c.line(20, 7, 25, 7, 'd')
    c.line(6, 2, 20, 2, 'k')
    c.line(20, 2, 25, 7, 'k')
    c.line(25, 7, 25, 29, 'k')
    c.line(6, 29, 25, 29, 'k')
    c.line(6, 2, 6, 29, 'k')
    for y, end in [(6, 17), (9, 22), (12, 21), (15, 22), (18, 16)]:
        c.line(9, y, end, y, 'd')
    wave = [0, -1, -2, -1, 0, 1, 1, 0, -2, -3, -2, 0, 1, 0, -1]
    for i, dy in enumerate(wave):  # the signature, written in blue ink
        c.set(9 + i, 24 + dy, 'B')
        c.set(9 + i, 25 + dy, 'B' if i % 3 else 'n')
    c.line(16, 27, 23, 26, 'n')
    return c


def link_pointer():
    """A white pointing hand with a black outline, its finger tip at (12, 5)."""
    shape = [
        '...kk...........',
        '..kwwk..........',
        '..kwwk..........',
        '..kwwk..........',
        '..kwwk..........',
        '..kwwkkk........',
        '..kwwkwwkkk.....',
        '..kwwkwwkwwkk...',
        'kkkwwkwwkwwkwk..',
        'kwwkwwwwwwwwwk..',
        'kwwkwwwwwwwwwk..',
        '.kwwwwwwwwwwwk..',
        '.kwwwwwwwwwwwk..',
        '..kwwwwwwwwwwk..',
        '..kwwwwwwwwwk...',
        '...kwwwwwwwwk...',
        '...kwwwwwwwwk...',
        '...kkkkkkkkkk...',
    ]
    c = Canvas()
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch != '.':
                c.set(9 + x, 5 + y, ch)
    return c


# The desktop icon, in the 32-unit grid of program_icon(). A shape is a box from (x0, y0)
# to (x1, y1) with a fill, and optionally an outline and a bevel (light top and left
# edges inside the outline).
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon_shapes(size):
    """The icon's shapes for one size: small sizes leave out what cannot be seen."""
    P = PALETTE
    shapes = [
        dict(box=(1, 3, 31, 29), fill=P['s'], outline=P['k'], bevel=P['w']),  # the panel
        dict(box=(4, 7, 28, 15), fill=P['k']),  # the display
    ]
    if size >= 24:
        x = 5
        for ch in 'M012.T':
            rows = FONT[ch]
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == '#':
                        shapes.append(dict(box=(x + dx, 8 + dy, x + dx + 1, 9 + dy),
                                           fill=P['G'], dot=True))
            x += len(rows[0]) + 1
    else:
        shapes.append(dict(box=(6, 10, 26, 12), fill=P['G']))  # the name, as a line
    for y in (17, 21):  # the two input lines, each with its text
        if size >= 32:
            shapes.append(dict(box=(4, y, 20, y + 3), fill=P['w'], outline=P['d']))
        else:
            shapes.append(dict(box=(4, y, 20, y + 3), fill=P['w']))
        shapes.append(dict(box=(6, y + 1, 13, y + 2), fill=P['g']))
    shapes.append(dict(box=(23, 25, 29, 26), fill=P['d']))  # the button's shadow
    shapes.append(dict(box=(22, 18, 28, 25), fill=P['s'], outline=P['k'], bevel=P['w']))
    return shapes


def outline_width(size):
    """Outlines stay thin: one pixel up to 64 px, then a pixel for every 64 px."""
    return max(1, size // 64)


def snap(value, scale):
    return int(value * scale + 0.5)


def rgba(colour):
    return (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)


def draw_icon(size):
    """The icon as rows of RGBA pixels, every edge on the pixel grid."""
    scale = size / 32
    t = outline_width(size)
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(y0, 0), min(y1, size)):
            for x in range(max(x0, 0), min(x1, size)):
                px[y][x] = rgba(colour)

    for shape in icon_shapes(size):
        x0, y0, x1, y1 = (snap(v, scale) for v in shape['box'])
        x1, y1 = max(x1, x0 + 1), max(y1, y0 + 1)
        if shape.get('dot') and size >= 64:
            gap = max(1, round(scale * 0.15))  # the cells of a dot-matrix display
            x0, y0, x1, y1 = x0 + gap, y0 + gap, x1 - gap, y1 - gap
        fill(x0, y0, x1, y1, shape['fill'])
        if 'outline' in shape:
            o = shape['outline']
            fill(x0, y0, x1, y0 + t, o)
            fill(x0, y1 - t, x1, y1, o)
            fill(x0, y0, x0 + t, y1, o)
            fill(x1 - t, y0, x1, y1, o)
            if 'bevel' in shape:
                fill(x0 + t, y0 + t, x1 - t, y0 + 2 * t, shape['bevel'])
                fill(x0 + t, y0 + t, x0 + 2 * t, y1 - 2 * t, shape['bevel'])
    return px


def png(px):
    """A PNG file of RGBA rows."""
    height, width = len(px), len(px[0])
    raw = b''.join(b'\0' + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def svg():
    """The scalable icon: the 32 px drawing's shapes, with thin outlines."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
             'viewBox="0 0 32 32">',
             '  <title>Tavrel</title>']
    for shape in icon_shapes(256):
        x0, y0, x1, y1 = shape['box']
        if shape.get('dot'):
            g = 0.15
            x0, y0, x1, y1 = x0 + g, y0 + g, x1 - g, y1 - g
        w, h = x1 - x0, y1 - y0
        lines.append(f'  <rect x="{x0:g}" y="{y0:g}" width="{w:g}" height="{h:g}" '
                     f'fill="{shape["fill"]}"/>')
        if 'outline' in shape:
            s = 1  # a pixel of the 32 px drawing, drawn inside the box
            if 'bevel' in shape:
                lines.append(f'  <path d="M{x0 + 1.5 * s:g} {y1 - 2 * s:g}V{y0 + 1.5 * s:g}'
                             f'H{x1 - 2 * s:g}" fill="none" stroke="{shape["bevel"]}" '
                             f'stroke-width="{s:g}"/>')
            lines.append(f'  <rect x="{x0 + s / 2:g}" y="{y0 + s / 2:g}" width="{w - s:g}" '
                         f'height="{h - s:g}" fill="none" stroke="{shape["outline"]}" '
                         f'stroke-width="{s:g}"/>')
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


if __name__ == '__main__':
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'resources'))
    for size in ICON_SIZES:
        with open(f'desktop/tavrel-{size}.png', 'wb') as f:
            f.write(png(draw_icon(size)))
    with open('desktop/tavrel.svg', 'w') as f:
        f.write(svg())
    for name, canvas in [('program_icon', program_icon()), ('flag', flag_picture()),
                         ('exit', exit_picture()), ('hand_pointer', hand_pointer()),
                         ('about_icon', about_icon()), ('link_pointer', link_pointer()),
                         ('folder_closed', folder(CLOSED_FOLDER)),
                         ('folder_open', folder(OPEN_FOLDER))]:
        with open(f'{name}.xpm', 'w') as f:
            f.write(canvas.xpm(name))
