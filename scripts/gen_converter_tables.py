#!/usr/bin/env python3
"""Writes kernel/converter_tables.cpp: one 256-byte table per converter.

The tables derive from the code-page definitions of Python's codecs
(cp850, cp1252, cp866, cp1251, koi8_r, iso8859_5, mac_cyrillic):
a byte whose character the target page holds becomes that character's
byte there. On top of that:
  - the typographic marks of 1252 and 1251 become ASCII (quotes, dashes);
  - the small oe ligature is internal 0x9C, its capital internal 0xF0, and
    the pound sign internal 0xF2, since 850 gives 0x9C to the pound sign;
  - a character the target page lacks becomes a stand-in: a letter the
    nearest letter (its base letter, or for the letters of other Slavic
    languages the nearest Russian one), a sign an ASCII sign (a look-alike
    or else "+"), box drawing ":", "-", "=" or "+" (the rule the DOS pages
    always had); a sign never turns into a letter;
  - a byte without a character in its page (1252 0x81, 0x8D, 0x8F, 0x90,
    0x9D; 1251 0x98; the C1 controls of ISO 8859-5) keeps its value.
Run from the repository root: python3 scripts/gen_converter_tables.py
"""
import sys
import unicodedata

PAGES = {
    'oem850': 'cp850', 'ansi1252': 'cp1252', 'oem866': 'cp866',
    'ansi1251': 'cp1251', 'koi8': 'koi8_r', 'iso': 'iso8859_5',
    'mac': 'mac_cyrillic',
}

# (name, source page, target page) in the order of the header.
CONVERTERS = [
    ('mac_to_oem', 'mac', 'oem866'),
    ('oem_to_mac', 'oem866', 'mac'),
    ('ruansi_to_oem', 'ansi1251', 'oem866'),
    ('ruoem_to_ansi', 'oem866', 'ansi1251'),
    ('ansi_to_koi8', 'ansi1251', 'koi8'),
    ('koi8_to_ansi', 'koi8', 'ansi1251'),
    ('oem_to_koi8', 'oem866', 'koi8'),
    ('koi8_to_oem', 'koi8', 'oem866'),
    ('ansi_to_iso', 'ansi1251', 'iso'),
    ('iso_to_ansi', 'iso', 'ansi1251'),
    ('oem_to_iso', 'oem866', 'iso'),
    ('iso_to_oem', 'iso', 'oem866'),
    ('ansi_to_oem', 'ansi1252', 'oem850'),
    ('oem_to_ansi', 'oem850', 'ansi1252'),
]

TYPOGRAPHIC = {0x82: ',', 0x84: '"', 0x93: '"', 0x94: '"', 0xAB: '"',
               0xBB: '"', 0x91: '`', 0x92: "'", 0xB4: "'", 0x96: '-',
               0x97: '-', 0xAD: '-'}

# Internal 850 text: where the letters and the pound sign live.
OEM850_OVERRIDE = {'\u0153': 0x9C, '\u0152': 0xF0, '\u00a3': 0xF2}

# Stand-ins tried in order when the target page lacks a character.
STAND_IN = {
    '\u20ac': '+', '\u2026': '.', '\u2020': '+', '\u2021': '+', '\u02c6': '^',
    '\u2030': '%', '\u2039': '<', '\u203a': '>', '\u2022': '\u00b7+',
    '\u02dc': '~', '\u2122': '+', '\u2116': '#', '\u221a': '+', '\u2219': '\u00b7+',
    '\u00b7': '\u2219+', '\u25a0': '+', '\u2248': '~', '\u2264': '<', '\u2265': '>',
    '\u00f7': ':', '\u00b2': '2', '\u00b3': '3', '\u00b9': '1', '\u00b0': '+',
    '\u2320': '+', '\u2321': '+', '\u00a7': '+', '\u00a9': '+', '\u00ae': '+',
    '\u00a6': '|', '\u00ac': '-', '\u00b1': '+', '\u00b5': 'u', '\u00a4': '+',
    '\u00b6': '+', '\u00a0': ' ', '\u00ad': '-', '\u00ab': '"', '\u00bb': '"',
    '\u201e': '"', '\u201c': '"', '\u201d': '"', '\u201a': ',', '\u2018': '`',
    '\u2019': "'", '\u2013': '-', '\u2014': '-', '\u00b4': "'", '\u00a8': '"',
    '\u00b8': ',', '\u00af': '-', '\u2017': '_', '\u0192': 'f', '\u0131': 'i',
    '\u00a2': '+', '\u00a5': '+', '\u00a3': '+', '\u00aa': 'a', '\u00ba': 'o',
    '\u00bc': '+', '\u00bd': '+', '\u00be': '+', '\u00a1': '!', '\u00bf': '+',
    '\u00d7': '+', '\u00df': 's', '\u00e6': 'e', '\u00c6': 'E', '\u00f8': 'o',
    '\u00d8': 'O', '\u00f0': 'd', '\u00d0': 'D', '\u00fe': 'p', '\u00de': 'P',
    # Letters of other Slavic languages, for pages with Russian letters only.
    '\u0402': '\u0414', '\u0452': '\u0434', '\u040b': '\u0427', '\u045b': '\u0447',
    '\u040f': '\u0414', '\u045f': '\u0434', '\u0409': '\u041b', '\u0459': '\u043b',
    '\u040a': '\u041d', '\u045a': '\u043d', '\u0408': '\u0419', '\u0458': '\u0439',
    '\u0405': '\u0417', '\u0455': '\u0437', '\u0406': '\u0418', '\u0456': '\u0438',
    '\u0490': '\u0413', '\u0491': '\u0433', '\u0404': '\u0415', '\u0454': '\u0435',
    '\u0407': '\u0418', '\u0457': '\u0438', '\u040e': '\u0423', '\u045e': '\u0443',
}


def char_of(page, b):
    try:
        return bytes([b]).decode(PAGES[page])
    except UnicodeDecodeError:
        return None


def byte_of(page, ch):
    if page == 'oem850':
        if ch in OEM850_OVERRIDE:
            return OEM850_OVERRIDE[ch]
        if ch == '\u00ad':
            return None  # 0xF0 carries the capital oe
    try:
        b = ch.encode(PAGES[page])
    except UnicodeEncodeError:
        return None
    return b[0] if len(b) == 1 else None


def box_stand_in(ch):
    cp = ord(ch)
    if not 0x2500 <= cp <= 0x259F:
        return None
    if ch in '\u2502\u2551':
        return ':'
    if ch == '\u2500':
        return '-'
    if ch == '\u2550':
        return '='
    return '+'


def convert(src, dst, b, log):
    if b < 0x80:
        return b
    if src in ('ansi1252', 'ansi1251') and b in TYPOGRAPHIC:
        if not (src == 'ansi1251' and b == 0xB4):  # 1251 0xB4 is a letter
            return ord(TYPOGRAPHIC[b])
    ch = char_of(src, b) if src != 'oem850' else None
    if src == 'oem850':
        rev = {v: k for k, v in OEM850_OVERRIDE.items()}
        ch = rev.get(b) or char_of(src, b)
    if ch is None or unicodedata.category(ch) == 'Cc':
        return b
    t = byte_of(dst, ch)
    if t is not None:
        return t
    for alt in STAND_IN.get(ch, ''):
        t = byte_of(dst, alt)
        if t is not None:
            log.append(f'{src}->{dst} {b:#04x} {ch!r} -> {alt!r}')
            return t
    base = unicodedata.normalize('NFD', ch)[0]
    if base != ch and unicodedata.category(ch).startswith('L'):
        t = byte_of(dst, base)
        if t is not None:
            log.append(f'{src}->{dst} {b:#04x} {ch!r} -> {base!r} (base)')
            return t
    box = box_stand_in(ch)
    if box:
        return ord(box)
    if not unicodedata.category(ch).startswith('L'):
        log.append(f'{src}->{dst} {b:#04x} {ch!r} -> + (sign)')
        return ord('+')
    raise SystemExit(f'no stand-in for {ch!r} ({unicodedata.name(ch, "?")}) '
                     f'from {src} {b:#04x} to {dst}')


def main():
    log = []
    out = ['// Generated by scripts/gen_converter_tables.py from the code-page',
           "// definitions of Python's codecs; do not edit by hand.",
           '#include "kernel/converter_tables.h"', '', 'namespace gorvan {', '']
    for name, src, dst in CONVERTERS:
        table = [convert(src, dst, b, log) for b in range(256)]
        out.append(f'const unsigned char cp_{name}[256] = {{')
        for row in range(0, 256, 16):
            cells = ', '.join(f'0x{v:02X}' for v in table[row:row + 16])
            out.append(f'    {cells},  // {row:#04x}')
        out.append('};')
        out.append('')
    out.append('}  // namespace gorvan')
    with open('kernel/converter_tables.cpp', 'w') as f:
        f.write('\n'.join(out) + '\n')
    if '-v' in sys.argv:
        print('\n'.join(log))


main()
