#!/usr/bin/env python3
"""Writes the hostile-input fixtures of this folder.

Usage: tests/data/hostile/generate.py <a built Config.data>
The truncated files are the first 1024 bytes of the given file; the others need no input.
"""
import struct
import sys
from pathlib import Path

here = Path(__file__).resolve().parent


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    shipped = Path(sys.argv[1]).read_bytes()

    # A file of zeros: its length header says 0 while 4092 bytes follow.
    (here / "config-zero-filled.data").write_bytes(bytes(4096))

    # Cut after 1024 bytes, the header still giving the whole body's length.
    cut = shipped[:1024]
    (here / "config-truncated.data").write_bytes(cut)
    # The same cut with a header that matches it: the table reader runs out of data in a row.
    (here / "config-truncated-relabelled.data").write_bytes(
        struct.pack("<i", len(cut) - 4) + cut[4:])

    # A panel template whose component field nests 2000 arrays deep.
    depth = 2000
    deep = ('{"name":"UIDeep","components":[{"type":"RectTransform","fields":{"sizeDelta":'
            + "[" * depth + "]" * depth + "}}]}\n")
    (here / "deep-template.json").write_text(deep)
    return 0


if __name__ == "__main__":
    sys.exit(main())
