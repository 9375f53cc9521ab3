#!/usr/bin/python3
"""The report written by the command line, read back by real programs:
python-docx (class LettoreDocx); the PDF beside the Word document, checked by
qpdf and read by poppler (class LettorePdf); LibreOffice converting the Word
document to PDF and opening the program's PDF (class LibreOffice, slow).

    prova_relazione.py PROGRAMMA PROGETTO SPECIALE [unittest arguments]

PROGETTO is the default project; SPECIALE a project whose plant name and notes
hold markup characters, quotes, a line break and non-Latin text; beside it
logo-ditta.jpg, a firm's logo 48 x 32 pixels.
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
from docx.oxml.ns import nsmap, qn
from docx.shared import Cm, Pt
from docx.table import Table
from docx.text.paragraph import Paragraph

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
# Every section, the clarifier and the check by simulation too: tables that run over pages.
OGNI_SEZIONE = ("stampaNote,stampaInfluente,stampaEffluente,stampaDatiProgetto,stampaVolumiEPA,stampaVolumiVismara,"
                "stampaRicircoliEPA,stampaRicircoliVismara,stampaParametriEPA,stampaParametriVismara,"
                "stampaVolumiBonomoBOD,stampaVolumiMasotti,stampaParametriBonomoBOD,stampaParametriMasotti,"
                "stampaSedimentatore,stampaVerifica")
# What an Italian report writes beyond ASCII.
NOME_ITALIANO = "Depuratore «Lago» di Salò – città"
NOTE_ITALIANE = "Già verificato: è necessario l'ampliamento · volume utile 1.200 m³ · età del fango 12 d"


def relazione(cartella, nome, progetto, *opzioni):
    """Writes a report with the command line; returns its path."""
    uscita = os.path.join(cartella, nome)
    esito = subprocess.run([PROGRAMMA, "--relazione", uscita, progetto, *opzioni],
                           capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"), timeout=60)
    if esito.returncode != 0:
        raise AssertionError(f"depuris ha risposto {esito.returncode}: {esito.stderr}")
    return uscita


def progetto_italiano(cartella):
    """The default project under an Italian plant name, with notes: its first
    items are the date, the plant's name and the notes."""
    with open(PROGETTO, "rb") as f:
        voci = f.read().decode("utf-8").split("\r\n")
    voci[1], voci[2] = f'"{NOME_ITALIANO}"', f'"{NOTE_ITALIANE}"'
    percorso = os.path.join(cartella, "italiano.drs")
    with open(percorso, "wb") as f:
        f.write("\ufeff".encode() + "\r\n".join(voci).encode("utf-8"))
    return percorso


def comando(*argomenti):
    return subprocess.run(argomenti, capture_output=True, check=True, timeout=60).stdout.decode()


class LettoreDocx(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._cartella = tempfile.TemporaryDirectory(prefix="depuris-docx-")
        c = cls._cartella.name
        cls.tutte = docx.Document(relazione(c, "tutte.docx", PROGETTO))
        cls.speciale = docx.Document(relazione(c, "speciale.docx", SPECIALE))
        cls.vismara = docx.Document(relazione(c, "vismara.docx", PROGETTO, "--sezioni", "stampaRicircoliVismara"))
        # The notes alone, and the default project has none: the letterhead and the heading lines.
        cls.nessuna = docx.Document(relazione(c, "nessuna.docx", PROGETTO, "--sezioni", "stampaNote"))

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


def voci_docx(documento):
    """What a Word document reads, in order: each body paragraph, then each
    table's cells row by row, as (words, table, row); table and row are None
    for a body paragraph."""
    voci = []
    for n, figlio in enumerate(documento.element.body.iterchildren()):
        if figlio.tag == qn("w:p"):
            voci.append((Paragraph(figlio, documento).text.split(), None, None))
        elif figlio.tag == qn("w:tbl"):
            for r, riga in enumerate(Table(figlio, documento).rows):
                for cella in riga.cells:
                    for p in cella.paragraphs:
                        voci.append((p.text.split(), n, r))
    return voci


class LettorePdf(unittest.TestCase):
    """The same reports as PDF: a file qpdf finds sound, its fonts embedded,
    A4 pages numbered at their foot, its text that of the Word document."""

    @classmethod
    def setUpClass(cls):
        cls._cartella = tempfile.TemporaryDirectory(prefix="depuris-pdf-")
        c = cls._cartella.name
        intestazione = os.path.join(c, "ditta.json")
        with open(intestazione, "w") as f:
            f.write('{"ditta": "Studio Bianchi & Figli", "indirizzo": "Via Po 3\\n10100 Torino", '
                    '"logo": "%s"}' % os.path.abspath(os.path.join(os.path.dirname(SPECIALE), "logo-ditta.jpg")))
        italiano = progetto_italiano(c)
        casi = {
            "tutte": (PROGETTO, "--sezioni", OGNI_SEZIONE),
            "speciale": (SPECIALE,),
            "italiano": (italiano, "--intestazione", intestazione),
            "nessuna": (PROGETTO, "--sezioni", "stampaNote"),
        }
        cls.docx, cls.pdf = {}, {}
        for nome, (progetto, *opzioni) in casi.items():
            cls.docx[nome] = docx.Document(relazione(c, nome + ".docx", progetto, *opzioni))
            cls.pdf[nome] = relazione(c, nome + ".pdf", progetto, *opzioni)

    @classmethod
    def tearDownClass(cls):
        cls._cartella.cleanup()

    def pagine(self, pdf):
        """Each page's words, as poppler reads them in the order they are
        written, without the page number at its foot, which is checked."""
        pagine = comando("pdftotext", "-raw", "-enc", "UTF-8", pdf, "-").split("\f")[:-1]
        parole = []
        for n, pagina in enumerate(pagine, 1):
            righe = [r for r in pagina.splitlines() if r.strip()]
            self.assertEqual(righe[-1], f"Pagina {n} di {len(pagine)}", pdf)
            parole.append(" ".join(righe[:-1]).split())
        return parole

    def test_file_valido_e_caratteri_incorporati(self):
        for nome, pdf in self.pdf.items():
            with self.subTest(nome):
                verifica = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, timeout=60)
                self.assertEqual(verifica.returncode, 0, verifica.stdout + verifica.stderr)
                righe = comando("pdffonts", pdf).splitlines()[2:]
                self.assertTrue(righe)
                # name, type (one or two words), encoding, emb, sub, uni, object ID
                for r in righe:
                    self.assertEqual(r.split()[-5], "yes", r)
                famiglie = {r.split()[0].split("+")[-1] for r in righe}
                self.assertIn("LiberationMono", famiglie)
                self.assertIn("LiberationMono-Bold", famiglie)
                self.assertIn("LiberationSans", famiglie)

    def test_pagine_a4_numerate(self):
        for nome, pdf in self.pdf.items():
            with self.subTest(nome):
                info = comando("pdfinfo", pdf)
                self.assertRegex(info, r"Page size:\s+595\.3 x 841\.9 pts \(A4\)")
                self.assertIn("Creator:         Depuris ", info)
                pagine = int(re.search(r"Pages:\s+(\d+)", info).group(1))
                self.assertEqual(len(self.pagine(pdf)), pagine)
        self.assertGreater(len(self.pagine(self.pdf["tutte"])), 1)

    def test_il_testo_del_documento_word_paragrafo_per_paragrafo(self):
        """Every paragraph and cell of the Word document, word for word and in
        order, and nothing else; a table's heading row again at the top of
        each page it continues on."""
        for nome in self.pdf:
            with self.subTest(nome):
                pagine = self.pagine(self.pdf[nome])
                voci = voci_docx(self.docx[nome])
                testate = {}
                for parole, tabella, riga in voci:
                    if riga == 0:
                        testate.setdefault(tabella, []).extend(parole)
                p, i = 0, 0
                for parole, tabella, riga in voci:
                    for parola in parole:
                        while i == len(pagine[p]):
                            p, i = p + 1, 0
                            self.assertLess(p, len(pagine), f"il PDF finisce prima di {' '.join(parole)!r}")
                            testata = testate.get(tabella) if riga else None
                            if testata and pagine[p][:len(testata)] == testata:
                                i = len(testata)
                        self.assertEqual(pagine[p][i], parola,
                                         f"{' '.join(parole)!r}: nel PDF, a pagina {p + 1}: "
                                         f"{' '.join(pagine[p][i:i + 12])!r}")
                        i += 1
                self.assertEqual((p, pagine[p][i:]), (len(pagine) - 1, []), "testo del PDF in più")

    def test_caratteri_italiani_e_non_latini(self):
        testo = " ".join(" ".join(sum(self.pagine(self.pdf["italiano"]), [])).split())
        self.assertIn("Impianto: " + NOME_ITALIANO, testo)
        self.assertIn(NOTE_ITALIANE, testo)
        self.assertIn("Modalità di calcolo del ricircolo", testo)
        testo = " ".join(sum(self.pagine(self.pdf["speciale"]), []))
        self.assertIn("Impianto: " + NOME_SPECIALE, testo)
        self.assertIn(" ".join(NOTE_SPECIALI.split()), testo)

    def test_logo_del_programma_e_della_ditta(self):
        """The program's PNG logo, and a firm's JPEG as it is (its 48 x 32
        pixels, DCT-encoded)."""
        immagini = comando("pdfimages", "-list", self.pdf["tutte"]).splitlines()[2:]
        self.assertEqual([r.split()[2] for r in immagini if r.split()[2] == "image"], ["image"])
        immagini = comando("pdfimages", "-list", self.pdf["italiano"]).splitlines()[2:]
        self.assertEqual(len(immagini), 1)
        self.assertEqual(immagini[0].split()[2:5] + immagini[0].split()[8:9], ["image", "48", "32", "jpeg"])
        testo = " ".join(sum(self.pagine(self.pdf["italiano"]), []))
        self.assertTrue(testo.startswith("Studio Bianchi & Figli Via Po 3 10100 Torino "), testo)


class LibreOffice(unittest.TestCase):
    """A real word processor opens the document and lays it out on A4."""

    def setUp(self):
        self._cartella = tempfile.TemporaryDirectory(prefix="depuris-libreoffice-")
        self.cartella = self._cartella.name

    def tearDown(self):
        self._cartella.cleanup()

    def in_pdf(self, *documenti, formato="pdf"):
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        self.assertIsNotNone(soffice, "LibreOffice non è installato")
        # A profile of its own, so that no other instance is reused or disturbed.
        profilo = "file://" + os.path.join(self.cartella, "profilo")
        comando = [soffice, "-env:UserInstallation=" + profilo, "--headless", "--norestore",
                   "--convert-to", formato, "--outdir", self.cartella, *documenti]
        processo = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    start_new_session=True, env=dict(os.environ, HOME=self.cartella))
        try:
            uscita, _ = processo.communicate(timeout=300)
        except subprocess.TimeoutExpired:
            os.killpg(processo.pid, signal.SIGKILL)
            processo.communicate()
            self.fail("LibreOffice non ha finito in 300 s")
        pdf = [os.path.join(self.cartella, os.path.splitext(os.path.basename(d))[0] + "." + formato)
               for d in documenti]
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

    def test_il_pdf_del_programma_si_apre_e_si_disegna(self):
        """LibreOffice opens the program's PDF and draws its first page;
        poppler draws every page with ink where the layout puts it: the
        logo's box at the top right of the first page, the page number at
        the foot of each, nothing in the margins."""
        pdf = relazione(self.cartella, "tutte.pdf", PROGETTO, "--sezioni", OGNI_SEZIONE)
        prima = self.in_pdf(os.path.join(self.cartella, "tutte.pdf"), formato="png")[0]
        with open(prima, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertGreater(os.path.getsize(prima), 10000)

        pagine = int(re.search(r"Pages:\s+(\d+)", comando("pdfinfo", pdf)).group(1))
        comando("pdftoppm", "-gray", "-r", "72", pdf, os.path.join(self.cartella, "pagina"))
        disegni = sorted(f for f in os.listdir(self.cartella) if f.startswith("pagina-") and f.endswith(".pgm"))
        self.assertEqual(len(disegni), pagine)
        cm = 72 / 2.54  # pixels to the centimetre

        def inchiostro(pixel, larghezza, x0, y0, x1, y1):
            """Dark pixels in a rectangle given in centimetres."""
            return sum(1 for y in range(round(y0 * cm), round(y1 * cm)) for x in range(round(x0 * cm), round(x1 * cm))
                       if pixel[y * larghezza + x] < 128)

        for n, nome in enumerate(disegni, 1):
            with self.subTest(pagina=n), open(os.path.join(self.cartella, nome), "rb") as f:
                tipo, misure, massimo, pixel = f.read().split(b"\n", 3)
                larghezza, altezza = map(int, misure.split())
                self.assertEqual(tipo, b"P5")
                self.assertAlmostEqual(larghezza, 21 * cm, delta=1)
                self.assertAlmostEqual(altezza, 29.7 * cm, delta=1)
                # Margins 2 cm (table borders stand out 0.1 cm); the page
                # number 1.25 cm above the foot, centred.
                for margine in [(0, 0, 21, 1.7), (0, 0, 1.7, 29.7), (19.3, 0, 21, 29.7), (0, 28.7, 21, 29.7)]:
                    self.assertEqual(inchiostro(pixel, larghezza, *margine), 0, margine)
                self.assertGreater(inchiostro(pixel, larghezza, 8.5, 28.0, 12.5, 28.5), 20)
                if n == 1:
                    # The logo, 3.47 x 2.78 cm at 15.5 cm from the left, 2 cm from the top.
                    self.assertGreater(inchiostro(pixel, larghezza, 15.6, 2.1, 18.9, 4.7), 500)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PROGRAMMA, PROGETTO, SPECIALE = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
