#!/usr/bin/env python3
"""Writes translations into a .ts file from a Python table, for bulk work by hand.

Usage: apply-translations.py TABLE.py LANGUAGE-INDEX FILE.ts
TABLE.py defines T = {(context, source): (first language's text, second's, ...)}; a text is a
string, or a list of plural forms for a text with a count. The sources are given as they read
(not XML-escaped). A message the table has is marked finished; others are left as they are.
"""

import html
import re
import sys


def main():
    table_path, index, ts_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    scope = {}
    exec(open(table_path, encoding="utf-8").read(), scope)
    table = scope["T"]
    text = open(ts_path, encoding="utf-8").read()
    used = set()

    def context(match):
        block = match.group(0)
        name = html.unescape(re.search(r"<name>(.*?)</name>", block).group(1))

        def message(m):
            msg = m.group(0)
            source = html.unescape(re.search(r"<source>(.*?)</source>", msg, re.S).group(1))
            key = (name, source)
            if key not in table:
                return msg
            used.add(key)
            value = table[key][index]
            esc = lambda t: html.escape(t, quote=False)
            if isinstance(value, list):
                forms = "".join(f"\n            <numerusform>{esc(f)}</numerusform>" for f in value)
                body = f"<translation>{forms}\n        </translation>"
            else:
                body = f"<translation>{esc(value)}</translation>"
            return re.sub(r"<translation.*?</translation>", lambda _: body, msg, flags=re.S)

        return re.sub(r"<message.*?</message>", message, block, flags=re.S)

    text = re.sub(r"<context>.*?</context>", context, text, flags=re.S)
    open(ts_path, "w", encoding="utf-8").write(text)
    for key in sorted(set(table) - used):
        print(f"{ts_path}: not in the file: {key}", file=sys.stderr)


if __name__ == "__main__":
    main()
