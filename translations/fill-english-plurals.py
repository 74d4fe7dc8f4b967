#!/usr/bin/env python3
"""Fills the English plural forms in tessarine_en.ts from the sources' own "(s)" notation.

The sources write a text with a count as "%n run(s)"; English reads it "1 run" and "2 runs".
lupdate leaves both forms of a new text empty, and an empty form shows the source as it is
("0 byte(s)"), so update_translations runs this after lupdate: an empty form is filled by
dropping "(s)" (or "(es)") for the singular and keeping its letters for the plural. A form
someone wrote by hand is kept. A text with a count but no such notation is named, and the
script fails, so that its two forms are written by hand.

Usage: fill-english-plurals.py tessarine_en.ts
"""

import html
import re
import sys

MESSAGE = re.compile(r"<message numerus=\"yes\">.*?</message>", re.S)
SOURCE = re.compile(r"<source>(.*?)</source>", re.S)
TRANSLATION = re.compile(r"(<translation[^>]*>)(.*?)(</translation>)", re.S)
FORM = re.compile(r"<numerusform>(.*?)</numerusform>", re.S)
NOTATION = re.compile(r"\((e?s)\)")


def forms(source):
    """The singular and the plural of a source in the "(s)" notation, or None."""
    if not NOTATION.search(source):
        return None
    return NOTATION.sub("", source), NOTATION.sub(r"\1", source)


def fill(text):
    unfilled = []

    def message(match):
        block = match.group(0)
        source = SOURCE.search(block).group(1)
        translation = TRANSLATION.search(block)
        present = FORM.findall(translation.group(2))
        if len(present) == 2 and all(present):
            return block
        made = forms(html.unescape(source))
        if made is None:
            unfilled.append(html.unescape(source))
            return block
        singular, plural = (html.escape(form, quote=False) for form in made)
        if len(present) == 2:
            singular, plural = present[0] or singular, present[1] or plural
        indent = "\n" + " " * 12
        body = (indent + "<numerusform>" + singular + "</numerusform>" + indent
                + "<numerusform>" + plural + "</numerusform>\n" + " " * 8)
        # A filled form is no longer unfinished.
        opening = re.sub(r"\s*type=\"unfinished\"", "", translation.group(1))
        return (block[:translation.start()] + opening + body + translation.group(3)
                + block[translation.end():])

    return MESSAGE.sub(message, text), unfilled


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with open(path, encoding="utf-8") as file:
        text = file.read()
    filled, unfilled = fill(text)
    if filled != text:
        with open(path, "w", encoding="utf-8") as file:
            file.write(filled)
    for source in unfilled:
        print(f"{path}: write the English forms of \"{source}\" by hand", file=sys.stderr)
    sys.exit(1 if unfilled else 0)


if __name__ == "__main__":
    main()
