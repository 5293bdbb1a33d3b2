#!/usr/bin/env python3
"""Draws the pictures and pointers of both windows as 32 x 32 XPM files.

Run it from this folder to write the .xpm files again; the files are committed so
that the build needs no Python. The desktop icons in desktop/ are program_icon.xpm
scaled up without smoothing:
    convert program_icon.xpm -filter point -resize 64x64 desktop/tavrel-64.png
"""

PALETTE = {  # the 16 colours of the classic palette, plus transparency
    ' ': 'None', 'k': '#000000', 'r': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0', 'd': '#808080',
    'R': '#FF0000', 'G': '#00FF00', 'Y': '#FFFF00', 'B': '#0000FF', 'M': '#FF00FF',
    'C': '#00FFFF', 'w': '#FFFFFF',
}


class Canvas:
    def __init__(self, fill=' '):
        self.px = [[fill] * 32 for _ in range(32)]

    def set(self, x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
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
        for y in range(32):
            for x in range(32):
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
        lines = [f'/* XPM */', f'static const char *{name}[] = {{',
                 f'"32 32 {len(used)} 1",']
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


if __name__ == '__main__':
    for name, canvas in [('program_icon', program_icon()), ('flag', flag_picture()),
                         ('exit', exit_picture()), ('hand_pointer', hand_pointer()),
                         ('about_icon', about_icon()), ('link_pointer', link_pointer())]:
        with open(f'{name}.xpm', 'w') as f:
            f.write(canvas.xpm(name))
