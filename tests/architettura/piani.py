#!/usr/bin/python3
"""Fails, naming file and line, when an include under src/ runs upward.

    piani.py SRC_DIR ARCHITECTURE_PAGE

The floors are read from the table of docs/architettura.md (its rows
"| floor | `src/folder/` | ..."), the one place that states them. A folder
may include its own floor or a lower one. A file outside every folder of the
table is reported too: a new folder gets its floor in the page first.
"""
import os
import re
import sys

sorgenti, pagina = sys.argv[1], sys.argv[2]

piani = {}
for riga in open(pagina, encoding="utf-8"):
    m = re.match(r"\|\s*(\d+)\s*\|(.*?)\|", riga)
    if not m:
        continue
    for cartella in re.findall(r"`src/([^`]+?)/?`", m.group(2)):
        piani[cartella] = int(m.group(1))
if not piani:
    sys.exit(f"{pagina}: nessuna tabella dei piani")


def piano(percorso):
    """The floor of a path relative to src/: its longest folder in the table."""
    parti = percorso.split("/")[:-1]
    for n in range(len(parti), 0, -1):
        cartella = "/".join(parti[:n])
        if cartella in piani:
            return cartella, piani[cartella]
    return None, None


errori = []
for radice, _, file in os.walk(sorgenti):
    for nome in sorted(file):
        if not nome.endswith((".h", ".cpp")):
            continue
        percorso = os.path.relpath(os.path.join(radice, nome), sorgenti)
        cartella, mio = piano(percorso)
        if mio is None:
            errori.append(f"src/{percorso}: la sua cartella non ha un piano in {pagina}")
            continue
        with open(os.path.join(radice, nome), encoding="utf-8") as f:
            for n, riga in enumerate(f, 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', riga)
                if not m:
                    continue
                incluso = m.group(1)
                # A name without a folder is a neighbour of the same folder.
                if "/" not in incluso:
                    continue
                altra, suo = piano(incluso)
                if suo is None:
                    errori.append(f"src/{percorso}:{n}: include \"{incluso}\", fuori da ogni piano")
                elif suo > mio:
                    errori.append(f"src/{percorso}:{n}: include \"{incluso}\": da {cartella} (piano {mio}) "
                                  f"verso {altra} (piano {suo}), più in alto")
if errori:
    print("\n".join(errori))
    sys.exit(f"{len(errori)} inclusioni fuori dai piani")
print("nessuna inclusione verso un piano più alto")
