#!/usr/bin/python3
"""The text of a Word document as python-docx reads it, for the reviewer's
test: one line per body paragraph ("P", tab, its text) and per table row
("R", then each cell's text after a tab), in the document's order; a line
break inside a paragraph or cell is read as a blank.

    testo_docx.py DOCUMENTO.docx
"""

import sys

import docx
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph


def piatto(testo):
    return " ".join(testo.replace("\t", " ").split("\n"))


def main(percorso):
    documento = docx.Document(percorso)
    righe = []
    for figlio in documento.element.body.iterchildren():
        if figlio.tag == qn("w:p"):
            righe.append("P\t" + piatto(Paragraph(figlio, documento).text))
        elif figlio.tag == qn("w:tbl"):
            for riga in Table(figlio, documento).rows:
                righe.append("R\t" + "\t".join(piatto(c.text) for c in riga.cells))
    sys.stdout.write("\n".join(righe) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
