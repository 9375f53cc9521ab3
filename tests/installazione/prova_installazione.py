#!/usr/bin/python3
"""The installation as a user gets it: a staged install (class Installazione)
and the Debian package (class Pacchetto, slow), checked with the desktop's own
tools and by running the installed program.

    prova_installazione.py COMPILAZIONE ID [unittest arguments]

COMPILAZIONE is the build folder, ID the program's reverse-DNS name.
"""

import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree
import zipfile

COMPILAZIONE = ID = None
CMAKE = os.environ.get("DEPURIS_CMAKE", "cmake")
CPACK = os.environ.get("DEPURIS_CPACK", "cpack")
TIPO = "application/x-depuris"
# What the package must hold, relative to the prefix.
FILE_INSTALLATI = [
    "bin/depuris",
    "lib/depuris/depuris",
    "lib/depuris/moduli/depuris-desktop.so",
    "lib/depuris/moduli/depuris-pdf.so",
    "lib/depuris/Inizia.drs",
    "lib/depuris/logo.png",
    "lib/depuris/icone/hicolor/16x16/apps/{id}.png",
    "lib/depuris/icone/hicolor/32x32/apps/{id}.png",
    "lib/depuris/icone/hicolor/48x48/apps/{id}.png",
    "lib/depuris/icone/hicolor/scalable/apps/{id}.svg",
    "share/applications/{id}.desktop",
    "share/mime/packages/{id}.xml",
    "share/metainfo/{id}.metainfo.xml",
    "share/icons/hicolor/16x16/apps/{id}.png",
    "share/icons/hicolor/32x32/apps/{id}.png",
    "share/icons/hicolor/48x48/apps/{id}.png",
    "share/icons/hicolor/scalable/apps/{id}.svg",
    "share/doc/depuris/copyright",
]


def esegui(comando, **opzioni):
    return subprocess.run(comando, capture_output=True, text=True, timeout=300, **opzioni)


def lato_png(percorso):
    with open(percorso, "rb") as f:
        testa = f.read(24)
    assert testa[:8] == b"\x89PNG\r\n\x1a\n", percorso
    return struct.unpack(">II", testa[16:24])


class ControlliInstallati:
    """Checks shared by a staged install and an unpacked package; `prefisso`
    is the installed /usr."""

    prefisso = None
    temporanea = None

    def percorso(self, relativo):
        return os.path.join(self.prefisso, relativo.format(id=ID))

    def test_file_al_loro_posto_e_collegamento_relativo(self):
        mancanti = [f for f in FILE_INSTALLATI if not os.path.lexists(self.percorso(f))]
        self.assertEqual(mancanti, [])
        self.assertEqual(os.readlink(self.percorso("bin/depuris")), "../lib/depuris/depuris")
        for lato in (16, 32, 48):
            self.assertEqual(lato_png(self.percorso(f"share/icons/hicolor/{lato}x{lato}/apps/{{id}}.png")),
                             (lato, lato))
        self.assertEqual(lato_png(self.percorso("lib/depuris/logo.png")), (400, 320))

    def test_la_riga_di_comando_non_carica_qt(self):
        """The window toolkit is in the desktop module alone, cairo and pango
        in the PDF module: the command line starts without them."""
        dinamica = esegui(["readelf", "-d", self.percorso("lib/depuris/depuris")]).stdout
        self.assertIn("libzip", dinamica)
        for libreria in ("Qt6", "libcairo", "libpango"):
            self.assertNotIn(libreria, dinamica)
        modulo = esegui(["readelf", "-d", self.percorso("lib/depuris/moduli/depuris-desktop.so")]).stdout
        self.assertIn("libQt6Widgets", modulo)
        modulo = esegui(["readelf", "-d", self.percorso("lib/depuris/moduli/depuris-pdf.so")]).stdout
        self.assertIn("libpangocairo", modulo)
        self.assertNotIn("Qt6", modulo)

    def test_validatori_del_desktop(self):
        voce = esegui(["desktop-file-validate", self.percorso("share/applications/{id}.desktop")])
        self.assertEqual((voce.returncode, voce.stdout + voce.stderr), (0, ""))
        metadati = esegui(["appstreamcli", "validate", "--no-net", self.percorso("share/metainfo/{id}.metainfo.xml")])
        self.assertEqual(metadati.returncode, 0, metadati.stdout + metadati.stderr)

    def test_licenza_gpl3_o_successiva(self):
        # The same licence where Debian and the software centres read it.
        with open(self.percorso("share/doc/depuris/copyright"), encoding="utf-8") as f:
            testo = f.read()
        self.assertTrue(testo.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nFiles: *\nCopyright: 2026 Depuris\nLicense: GPL-3+\n", testo)
        self.assertIn('"/usr/share/common-licenses/GPL-3"', testo)
        radice = xml.etree.ElementTree.parse(self.percorso("share/metainfo/{id}.metainfo.xml")).getroot()
        self.assertEqual(radice.findtext("project_license"), "GPL-3.0-or-later")

    def test_calcola_sul_progetto_di_default_installato(self):
        esito = esegui([self.percorso("bin/depuris"), "--calcola", self.percorso("lib/depuris/Inizia.drs")],
                       env=dict(os.environ, LC_ALL="C"))
        self.assertEqual(esito.returncode, 0, esito.stderr)
        self.assertIn("Impianto: Impianto tipo 10000 AE", esito.stdout)
        self.assertIn("Vismara (1998)", esito.stdout)

    def test_la_relazione_trova_il_logo_nella_cartella_del_programma(self):
        uscita = os.path.join(self.temporanea, "relazione.docx")
        esito = esegui([self.percorso("bin/depuris"), "--relazione", uscita, self.percorso("lib/depuris/Inizia.drs")])
        self.assertEqual(esito.returncode, 0, esito.stderr)
        with zipfile.ZipFile(uscita) as z, open(self.percorso("lib/depuris/logo.png"), "rb") as logo:
            self.assertEqual(z.read("word/media/logo.png"), logo.read())
        # As PDF, by the installed module, with the logo (400 x 320 pixels).
        uscita = os.path.join(self.temporanea, "relazione.pdf")
        esito = esegui([self.percorso("bin/depuris"), "--relazione", uscita, self.percorso("lib/depuris/Inizia.drs")])
        self.assertEqual(esito.returncode, 0, esito.stderr)
        immagini = esegui(["pdfimages", "-list", uscita]).stdout.splitlines()[2:]
        self.assertEqual(immagini[0].split()[2:5], ["image", "400", "320"])

    def banche_come_i_trigger(self):
        """Builds the installed type and entry caches, as Debian's triggers
        do after installing."""
        share = self.percorso("share")
        ambiente = dict(os.environ, XDG_DATA_DIRS=share + ":/usr/share")
        for comando in (["update-mime-database", os.path.join(share, "mime")],
                        ["update-desktop-database", os.path.join(share, "applications")]):
            esito = esegui(comando, env=ambiente)
            self.assertEqual((esito.returncode, esito.stderr), (0, ""), comando)

    def test_tipo_e_voce_installati_come_li_leggono_i_trigger(self):
        """Once the caches are built, a ".drs" file has the program's type and
        opens with it."""
        share = self.percorso("share")
        vuota = os.path.join(self.temporanea, "vuota")
        os.makedirs(vuota, exist_ok=True)
        ambiente = dict(os.environ, XDG_CURRENT_DESKTOP="GNOME", XDG_DATA_HOME=vuota,
                        XDG_DATA_DIRS=share + ":/usr/share", XDG_CONFIG_HOME=vuota, XDG_CONFIG_DIRS=vuota,
                        PATH=self.percorso("bin") + ":" + os.environ["PATH"])
        self.banche_come_i_trigger()
        progetto = os.path.join(self.temporanea, "Impianto.drs")
        shutil.copy(self.percorso("lib/depuris/Inizia.drs"), progetto)
        tipo = esegui(["xdg-mime", "query", "filetype", progetto], env=ambiente)
        self.assertEqual(tipo.stdout, TIPO + "\n")
        predefinito = esegui(["xdg-mime", "query", "default", TIPO], env=ambiente)
        self.assertEqual(predefinito.stdout, ID + ".desktop\n")

    def desktop_finche(self, ambiente, fatto):
        """Starts the desktop program through bin/ on Qt's offscreen platform,
        waits (60 s at most) until `fatto()` holds, then ends it."""
        ambiente = dict(ambiente, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
        programma = subprocess.Popen([self.percorso("bin/depuris")], env=ambiente, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            limite = time.monotonic() + 60
            while not fatto() and programma.poll() is None and time.monotonic() < limite:
                time.sleep(0.1)
            self.assertIsNone(programma.poll(), "the program ended")
        finally:
            os.killpg(programma.pid, signal.SIGTERM)
            programma.wait(timeout=30)

    def cartelle_dati(self, nome):
        dati = os.path.join(self.temporanea, nome, "utente")
        sistema = os.path.join(self.temporanea, nome, "sistema")
        os.makedirs(dati)
        os.makedirs(sistema)
        return dati, sistema

    def test_il_programma_desktop_si_registra_dalla_sua_cartella(self):
        """Started through bin/, the desktop program registers its real
        executable and the icons of its program folder."""
        dati, sistema = self.cartelle_dati("registra")
        voce = os.path.join(dati, "applications", ID + ".desktop")
        icone = [os.path.join(dati, "icons/hicolor", lato, "apps", ID + ".png") for lato in ("16x16", "32x32", "48x48")]
        # Each file appears complete (written aside, then renamed).
        self.desktop_finche(dict(os.environ, XDG_DATA_HOME=dati, XDG_DATA_DIRS=sistema),
                            lambda: all(map(os.path.exists, [voce] + icone)))
        with open(voce, encoding="utf-8") as f:
            righe = f.read().splitlines()
        reale = os.path.realpath(self.percorso("lib/depuris/depuris"))
        self.assertIn(f"Exec={reale} %f", righe)
        for lato, icona in zip(("16x16", "32x32", "48x48"), icone):
            with open(icona, "rb") as copia, \
                    open(self.percorso(f"lib/depuris/icone/hicolor/{lato}/apps/{{id}}.png"), "rb") as originale:
                self.assertEqual(copia.read(), originale.read())

    def test_installato_per_tutti_non_lascia_nulla_all_utente(self):
        """With its entry among the system's, the installed program removes
        what a vanished copy had registered for the user, and writes nothing."""
        self.banche_come_i_trigger()
        dati, _ = self.cartelle_dati("sistema")
        nostri = [os.path.join(dati, "applications", ID + ".desktop"),
                  os.path.join(dati, "mime/packages", ID + ".xml"),
                  os.path.join(dati, "icons/hicolor/16x16/apps", ID + ".png")]
        for f in nostri:
            os.makedirs(os.path.dirname(f), exist_ok=True)
            with open(f, "w", encoding="utf-8") as uscita:
                uscita.write(f"[Desktop Entry]\nExec={self.temporanea}/sparita/depuris %f\n")
        ambiente = dict(os.environ, XDG_DATA_HOME=dati, XDG_DATA_DIRS=self.percorso("share"),
                        PATH=self.percorso("bin") + ":" + os.environ["PATH"])
        self.desktop_finche(ambiente, lambda: not any(map(os.path.exists, nostri)))
        self.assertEqual([f for f in nostri if os.path.exists(f)], [])
        rimasti = [os.path.relpath(os.path.join(c, f), dati) for c, _, fs in os.walk(dati) for f in fs]
        self.assertEqual([f for f in rimasti if ID in f or "depuris" in f], [])


class Installazione(ControlliInstallati, unittest.TestCase):
    """cmake --install into a staging folder, as a packager does."""

    @classmethod
    def setUpClass(cls):
        cls.temporanea = tempfile.mkdtemp(prefix="depuris-installazione-")
        palco = os.path.join(cls.temporanea, "palco")
        esito = esegui([CMAKE, "--install", COMPILAZIONE, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=palco))
        if esito.returncode != 0:
            raise AssertionError(esito.stdout + esito.stderr)
        cls.prefisso = os.path.join(palco, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temporanea)

    def test_niente_fuori_dal_prefisso(self):
        self.assertEqual(os.listdir(os.path.dirname(self.prefisso)), ["usr"])
        self.assertEqual(sorted(os.listdir(self.prefisso)), ["bin", "lib", "share"])


class Pacchetto(ControlliInstallati, unittest.TestCase):
    """The Debian package built by CPack, checked and unpacked (never
    installed here)."""

    @classmethod
    def setUpClass(cls):
        cls.temporanea = tempfile.mkdtemp(prefix="depuris-pacchetto-")
        esito = esegui([CPACK, "-G", "DEB", "--config", os.path.join(COMPILAZIONE, "CPackConfig.cmake"),
                        "-B", cls.temporanea])
        if esito.returncode != 0:
            raise AssertionError(esito.stdout + esito.stderr)
        pacchetti = glob.glob(os.path.join(cls.temporanea, "depuris_*.deb"))
        if len(pacchetti) != 1:
            raise AssertionError(f"one package expected: {pacchetti}")
        cls.deb = pacchetti[0]
        estratto = os.path.join(cls.temporanea, "estratto")
        subprocess.run(["dpkg-deb", "-x", cls.deb, estratto], check=True)
        cls.prefisso = os.path.join(estratto, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temporanea)

    def campo(self, nome):
        return esegui(["dpkg-deb", "-f", self.deb, nome]).stdout.strip()

    def test_nome_e_dipendenze(self):
        self.assertEqual(self.campo("Package"), "depuris")
        arch = esegui(["dpkg", "--print-architecture"]).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), f"depuris_{self.campo('Version')}_{arch}.deb")
        dipendenze = [d.split()[0] for d in self.campo("Depends").split(", ")]
        # From dpkg-shlibdeps, and what Qt loads by name.
        for richiesta in ("libc6", "libqt6widgets6", "libzip4", "libcairo2", "libpangocairo-1.0-0", "qt6-qpa-plugins",
                          "fonts-liberation2"):
            self.assertIn(richiesta, dipendenze)

    def test_file_di_root_solo_sotto_usr_nessuno_script(self):
        elenco = esegui(["dpkg-deb", "-c", self.deb]).stdout.splitlines()
        percorsi = [r.split()[5] for r in elenco]
        self.assertTrue(all(p == "./" or p.startswith("./usr/") for p in percorsi), percorsi)
        self.assertTrue(all(r.split()[1] == "root/root" for r in elenco))
        collegamento = [r for r in elenco if " ./usr/bin/depuris " in r + " "]
        self.assertEqual(len(collegamento), 1)
        self.assertTrue(collegamento[0].startswith("l") and collegamento[0].endswith("-> ../lib/depuris/depuris"))
        # Caches are rebuilt by the triggers of the packages that own them;
        # removing the package then leaves nothing of it.
        controllo = esegui(["dpkg-deb", "-I", self.deb]).stdout
        for script in ("preinst", "postinst", "prerm", "postrm"):
            self.assertNotIn(script, controllo)

    def test_programma_senza_simboli_di_debug(self):
        for f in ("bin/depuris", "lib/depuris/moduli/depuris-desktop.so", "lib/depuris/moduli/depuris-pdf.so"):
            self.assertIn("stripped", esegui(["file", "-L", self.percorso(f)]).stdout)
            self.assertNotIn("not stripped", esegui(["file", "-L", self.percorso(f)]).stdout)


if __name__ == "__main__":
    COMPILAZIONE, ID = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
