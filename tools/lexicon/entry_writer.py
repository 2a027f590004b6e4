"""Writes dictionary entry lines, "headword*data": the counterpart of the
program's entry-line reader (kernel/entry_line.h).  Texts are bytes in the
dictionary's code page.

The data of a word: its class letter, the grammar list in brackets (or one
blank, so that the translation is not read as an extension code), the
translation, and the entry's source word between backslashes.  The data for
a spelling with accented letters follows "|^".  A redirect is "=" and the
word to look up instead.
"""

ACCENT_MARK = b"|^"
SOURCE_MARK = b"\\"


def _check(text, what, first_bracket=False):
    if b"\n" in text or SOURCE_MARK in text or ACCENT_MARK in text or b"\0" in text:
        raise ValueError("%s %r holds a line break, a backslash, \"|^\" or NUL" % (what, text))
    if first_bracket and text.startswith(b"["):
        raise ValueError("%s %r would be read as a grammar list" % (what, text))


def data(cls, grammar=None, translation=b"", source=None):
    """One side of an entry's data.  cls is one byte; grammar the code
    letters between the brackets, or None for no list."""
    if len(cls) != 1 or cls in (b"=", b"$", b":"):
        raise ValueError("bad class letter %r" % cls)
    _check(translation, "translation", first_bracket=grammar is None)
    out = cls
    if grammar is not None:
        _check(grammar, "grammar")
        if b"]" in grammar:
            raise ValueError("grammar %r holds \"]\"" % grammar)
        out += b"[" + grammar + b"]"
    else:
        out += b" "
    out += translation
    if source is not None:
        _check(source, "source word")
        out += SOURCE_MARK + source + SOURCE_MARK
    return out


def line(head, plain, accented=None):
    """An entry line from its headword and data (data() or the member
    parts of a combination); accented: the data after "|^"."""
    if b"*" in head or not head:
        raise ValueError("bad headword %r" % head)
    out = head + b"*" + plain
    if accented is not None:
        out += ACCENT_MARK + accented
    return out


def redirect(head, target):
    """A line that sends the finder to another word."""
    _check(target, "redirect target")
    return line(head, b"=" + target)
