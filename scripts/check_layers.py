#!/usr/bin/env python3
"""Fails when an #include in src/ runs up a layer.

The layers, bottom to top (src/CMakeLists.txt builds each as a library of
its own): base (base, extensions, l10n), models, calc, session, services
(api, exporters), core (controllers), ui (ui, main.cpp, app_library.cpp).
A file may include its own layer and those below it. Prints each upward
include as "file: include" and exits 1 when there is any; a folder of src/
that is in no layer is an error too.
"""
import os
import re
import sys

LAYERS = [
    ("base", ["base", "extensions", "l10n"]),
    ("models", ["models"]),
    ("calc", ["calc"]),
    ("session", ["session"]),
    ("services", ["api", "exporters"]),
    ("core", ["controllers"]),
    ("ui", ["ui", "main.cpp", "app_library.cpp", "CMakeLists.txt"]),
]
RANK = {folder: i for i, (_, folders) in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def main() -> int:
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else src)
    bad = []
    for top in sorted(os.listdir(src)):
        if top not in RANK:
            bad.append(f"src/{top}: in no layer (scripts/check_layers.py)")
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            own = RANK.get(rel.split(os.sep)[0])
            if own is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = RANK.get(m.group(1).split("/")[0])
                    if target is not None and target > own:
                        bad.append(f"src/{rel}:{number}: {m.group(1)} (a layer above)")
    for line in bad:
        print(line, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
