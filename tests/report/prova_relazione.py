#!/usr/bin/python3
"""The report written by the command line, read back by real programs:
python-docx (class LettoreDocx) and LibreOffice converting it to PDF (class
LibreOffice, slow).

    prova_relazione.py PROGRAMMA PROGETTO SPECIALE [unittest arguments]

PROGETTO is the default project; SPECIALE a project whose plant name and notes
hold markup characters, quotes, a line break and non-Latin text.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import nsmap
from docx.shared import Cm, Pt

PROGRAMMA = PROGETTO = SPECIALE = None

INTESTAZIONI = [
    "Modello utilizzato",
    "Modalità di calcolo del ricircolo",
    "Portata di ricircolo totale (m³/h)",
    "Portata di ricircolo fanghi (m³/h)",
    "Portata di ricircolo della miscela aerata (m³/h)",
    "Portata di ricircolo dell'effluente (m³/h)",
]
TITOLI_SEZIONI = [
    "Parametri dell'influente",
    "Parametri all'effluente",
    "Volumi richiesti per la predenitrificazione",
    "Volumi richiesti per la nitrificazione",
    "Ricircoli richiesti",
    "Volumi richiesti per l'ossidazione del BOD",
]
NOME_SPECIALE = 'Impianto "Nord" <B> & C – Ελληνικά 水处理'
NOTE_SPECIALI = 'Vasca esistente <da verificare> & "riutilizzabile"\nΣημείωση: 水处理厂'


def relazione(cartella, nome, progetto, *opzioni):
    """Writes a report with the command line; returns its path."""
    uscita = os.path.join(cartella, nome)
    esito = subprocess.run([PROGRAMMA, "--relazione", uscita, progetto, *opzioni],
                           capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"), timeout=60)
    if esito.returncode != 0:
        raise AssertionError(f"depuris ha risposto {esito.returncode}: {esito.stderr}")
    return uscita


class LettoreDocx(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._cartella = tempfile.TemporaryDirectory(prefix="depuris-docx-")
        c = cls._cartella.name
        cls.tutte = docx.Document(relazione(c, "tutte.docx", PROGETTO))
        cls.speciale = docx.Document(relazione(c, "speciale.docx", SPECIALE))
        cls.vismara = docx.Document(relazione(c, "vismara.docx", PROGETTO, "--sezioni", "stampaRicircoliVismara"))
        cls.nessuna = docx.Document(relazione(c, "nessuna.docx", PROGETTO, "--sezioni", ""))

    @classmethod
    def tearDownClass(cls):
        cls._cartella.cleanup()

    def carattere(self, run):
        return (run.font.name, run.font.size.pt if run.font.size else None, bool(run.bold))

    def paragrafi_di(self, d):
        return [p.text for p in d.paragraphs]

    def test_pagina_a4_e_margini(self):
        for d in (self.tutte, self.nessuna):
            self.assertEqual(len(d.sections), 1)
            s = d.sections[0]
            self.assertEqual(s.orientation, WD_ORIENT.PORTRAIT)
            for misura, cm in [(s.page_width, 21), (s.page_height, 29.7), (s.top_margin, 2), (s.bottom_margin, 2),
                               (s.left_margin, 2), (s.right_margin, 2), (s.header_distance, 1.25),
                               (s.footer_distance, 1.25), (s.gutter, 0)]:
                self.assertAlmostEqual(misura.cm, cm, delta=0.01)

    def test_contatti_titolo_e_intestazioni(self):
        p = self.tutte.paragraphs
        testo = [r for r in p[0].runs if r.text]
        self.assertEqual([self.carattere(r) for r in testo], [("Jester", 16, False)])
        for riga in p[1:6]:
            self.assertEqual({self.carattere(r) for r in riga.runs}, {("Jester", 10, False)}, riga.text)
            self.assertEqual(riga.style.name, "Contatti")
        self.assertEqual(p[6].text, "Risultati progettazione da Depuris")
        self.assertEqual([self.carattere(r) for r in p[6].runs], [("Courier New", 22, False)])
        self.assertEqual(p[7].text, "Impianto: Impianto tipo 10000 AE")
        self.assertEqual([(r.text, self.carattere(r)) for r in p[7].runs],
                         [("Impianto: ", ("Courier New", 12, False)),
                          ("Impianto tipo 10000 AE", ("Courier New", 12, True))])
        self.assertTrue(p[8].text.startswith("Data elaborazione: "))

    def test_sezioni_con_titoli_14_e_righe_10(self):
        testi = self.paragrafi_di(self.tutte)
        posizioni = [testi.index(t) for t in TITOLI_SEZIONI]
        self.assertEqual(posizioni, sorted(posizioni))
        for i in posizioni:
            self.assertEqual({self.carattere(r) for r in self.tutte.paragraphs[i].runs}, {("Courier New", 14, False)})
            self.assertTrue(self.tutte.paragraphs[i].paragraph_format.keep_with_next)
        portata = self.tutte.paragraphs[posizioni[0] + 1]
        self.assertEqual([(r.text, self.carattere(r)) for r in portata.runs],
                         [("Portata (m³/d): ", ("Courier New", 10, False)), ("2000.0", ("Courier New", 10, True))])
        for etichetta in ["EPA (m³): ", "Vismara (m³): ", "Bonomo (m³): ", "Masotti (m³): "]:
            self.assertTrue(any(t.startswith(etichetta) for t in testi), etichetta)

    def test_tabella_dei_ricircoli(self):
        self.assertEqual(len(self.tutte.tables), 1)
        t = self.tutte.tables[0]
        self.assertEqual((len(t.rows), len(t.columns)), (3, 6))
        self.assertEqual([c.text for c in t.rows[0].cells], INTESTAZIONI)
        self.assertEqual([r.cells[0].text for r in t.rows[1:]], ["EPA", "Vismara"])
        for riga in t.rows[1:]:
            modo = riga.cells[1].text
            self.assertTrue(modo == "Abbattimento dei nitrati"
                            or re.fullmatch(r"Concentrazione di BOD5 all'ingresso minore di [0-9.]+ mg/l", modo), modo)
            for c in riga.cells[2:]:
                self.assertRegex(c.text, r"^-?[0-9]+\.[0-9]$")
        # Six columns share 6 x 2.8 cm, each wide enough for the words of its
        # cells: Courier New at 10 pt is 6 pt a character, and the cell
        # margins are 0.1 cm either side.
        larghezze = [c.width.cm for c in t.rows[0].cells]
        self.assertAlmostEqual(sum(larghezze), 6 * 2.8, delta=0.01)
        for riga in t.rows:
            for c, larghezza in zip(riga.cells, larghezze):
                self.assertAlmostEqual(c.width.cm, larghezza, delta=0.001)
                for parola in c.text.split():
                    self.assertLessEqual(len(parola) * Pt(6).cm + 2 * 0.1, larghezza, parola)
                for p in c.paragraphs:
                    self.assertEqual(p.alignment, WD_ALIGN_PARAGRAPH.CENTER)
                    for r in p.runs:
                        self.assertEqual(self.carattere(r), ("Courier New", 10, False), c.text)

        t = self.vismara.tables
        self.assertEqual(len(t), 1)
        self.assertEqual((len(t[0].rows), len(t[0].columns)), (2, 6))
        self.assertEqual(t[0].rows[1].cells[0].text, "Vismara")
        testi = self.paragrafi_di(self.vismara)
        self.assertEqual([x for x in TITOLI_SEZIONI if x in testi], ["Ricircoli richiesti"])

    def test_nessuna_sezione(self):
        self.assertEqual(self.nessuna.tables, [])
        testi = self.paragrafi_di(self.nessuna)[6:]
        self.assertEqual(testi[:2], ["Risultati progettazione da Depuris", "Impianto: Impianto tipo 10000 AE"])
        self.assertTrue(testi[2].startswith("Data elaborazione: "))
        self.assertEqual([t for t in testi[3:] if t], [])

    def test_stili_di_paragrafo(self):
        stili = self.tutte.styles
        contatti = stili["Contatti"].paragraph_format
        self.assertAlmostEqual(contatti.right_indent.cm, 3.6, delta=0.01)
        self.assertEqual(contatti.alignment, WD_ALIGN_PARAGRAPH.RIGHT)
        self.assertEqual(contatti.line_spacing, 1.0)
        self.assertTrue(contatti.widow_control)
        titolo = stili["Titolo relazione"].paragraph_format
        self.assertEqual((titolo.space_before, titolo.space_after), (Pt(12), Pt(24)))
        self.assertEqual(titolo.alignment, WD_ALIGN_PARAGRAPH.CENTER)
        corpo = stili["Corpo relazione"].paragraph_format
        self.assertEqual(corpo.line_spacing, 1.5)
        self.assertEqual(corpo.alignment, WD_ALIGN_PARAGRAPH.LEFT)
        self.assertEqual(corpo.right_indent, Cm(0))

    def test_testi_speciali_come_sono(self):
        testi = self.paragrafi_di(self.speciale)
        self.assertIn("Impianto: " + NOME_SPECIALE, testi)
        note = self.speciale.paragraphs[testi.index(NOTE_SPECIALI)]
        self.assertEqual({self.carattere(r) for r in note.runs}, {("Courier New", 8, False)})

    def test_logo_fluttuante_in_alto_a_destra(self):
        primo = self.tutte.paragraphs[0]._p
        ancore = primo.xpath(".//wp:anchor")
        self.assertEqual(len(ancore), 1)
        ancora = ancore[0]
        self.assertEqual(ancora.xpath("wp:positionH/@relativeFrom", namespaces=nsmap), ["column"])
        self.assertEqual(ancora.xpath("wp:positionH/wp:posOffset/text()", namespaces=nsmap), [str(int(13.5 * 360000))])
        self.assertEqual(ancora.xpath("wp:positionV/@relativeFrom", namespaces=nsmap), ["margin"])
        self.assertEqual(ancora.xpath("wp:extent/@cx", namespaces=nsmap), [str(round(98.35 * 12700))])
        self.assertEqual(ancora.xpath("wp:extent/@cy", namespaces=nsmap), [str(round(78.8 * 12700))])
        rid = ancora.xpath(".//a:blip/@r:embed", namespaces=nsmap)[0]
        immagine = self.tutte.part.related_parts[rid]
        self.assertEqual(immagine.content_type, "image/png")
        with open(os.path.join(os.path.dirname(PROGRAMMA), "logo.png"), "rb") as f:
            self.assertEqual(immagine.blob, f.read())


class LibreOffice(unittest.TestCase):
    """A real word processor opens the document and lays it out on A4."""

    def setUp(self):
        self._cartella = tempfile.TemporaryDirectory(prefix="depuris-libreoffice-")
        self.cartella = self._cartella.name

    def tearDown(self):
        self._cartella.cleanup()

    def in_pdf(self, *documenti):
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        self.assertIsNotNone(soffice, "LibreOffice non è installato")
        # A profile of its own, so that no other instance is reused or disturbed.
        profilo = "file://" + os.path.join(self.cartella, "profilo")
        comando = [soffice, "-env:UserInstallation=" + profilo, "--headless", "--norestore",
                   "--convert-to", "pdf", "--outdir", self.cartella, *documenti]
        processo = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    start_new_session=True, env=dict(os.environ, HOME=self.cartella))
        try:
            uscita, _ = processo.communicate(timeout=300)
        except subprocess.TimeoutExpired:
            os.killpg(processo.pid, signal.SIGKILL)
            processo.communicate()
            self.fail("LibreOffice non ha finito in 300 s")
        pdf = [os.path.join(self.cartella, os.path.splitext(os.path.basename(d))[0] + ".pdf") for d in documenti]
        for p in pdf:
            self.assertTrue(os.path.exists(p), uscita.decode(errors="replace"))
        return pdf

    def estrai(self, pdf):
        return subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, check=True,
                              timeout=60).stdout.decode()

    def test_pdf_in_a4_con_tutto_il_testo(self):
        tutte = relazione(self.cartella, "tutte.docx", PROGETTO)
        speciale = relazione(self.cartella, "speciale.docx", SPECIALE)
        pdf_tutte, pdf_speciale = self.in_pdf(tutte, speciale)

        info = subprocess.run(["pdfinfo", pdf_tutte], capture_output=True, text=True, check=True, timeout=60).stdout
        misura = re.search(r"Page size:\s+([0-9.]+) x ([0-9.]+) pts", info)
        self.assertIsNotNone(misura, info)
        # A4 is 210 x 297 mm: 595.3 x 841.9 points.
        self.assertAlmostEqual(float(misura.group(1)), 595.3, delta=1)
        self.assertAlmostEqual(float(misura.group(2)), 841.9, delta=1)

        testo = " ".join(self.estrai(pdf_tutte).split())
        for atteso in ["Progetto Depuris", "Risultati progettazione da Depuris", "Impianto: Impianto tipo 10000 AE",
                       *TITOLI_SEZIONI, "Portata (m³/d): 2000.0", "EPA", "Vismara", "Modello", "utilizzato",
                       "Abbattimento", "Masotti (m³):"]:
            self.assertIn(atteso, testo)

        # Every word of the table's headers whole on its line.
        parole = set(testo.split())
        for parola in sorted({p for t in INTESTAZIONI for p in t.split()}):
            self.assertIn(parola, parole)

        speciale = " ".join(self.estrai(pdf_speciale).split())
        self.assertIn('Impianto "Nord" <B> & C – Ελληνικά', speciale)
        self.assertIn('Vasca esistente <da verificare> & "riutilizzabile" Σημείωση:', speciale)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PROGRAMMA, PROGETTO, SPECIALE = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
