#!/usr/bin/python3
"""Fails, naming them, when some tests of the build have no time limit.

    limiti_tempo.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys

ctest, cartella = sys.argv[1], sys.argv[2]
elenco = subprocess.run([ctest, "--show-only=json-v1"], cwd=cartella, check=True,
                        capture_output=True, text=True, timeout=60)
prove = json.loads(elenco.stdout)["tests"]
senza = [p["name"] for p in prove
         if not any(q["name"] == "TIMEOUT" and float(q["value"]) > 0 for q in p.get("properties", []))]
if not prove:
    sys.exit("nessuna prova nell'elenco di ctest")
if senza:
    sys.exit("prove senza limite di tempo (TIMEOUT): " + ", ".join(senza))
print(f"{len(prove)} prove, tutte con un limite di tempo")
