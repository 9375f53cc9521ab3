#!/usr/bin/python3
"""Start-up of the desktop program, timed from outside on a private Xvfb display.

For each run: from the moment the process is started to the splash window and
to the main window being mapped (X MapNotify on the root window, no window
manager), and the main window's time without the splash's 0.9 s wait; then
the resident memory of the running program. Prints medians over the runs, and
the first run apart: only it writes the file-type registration (into a
temporary data folder, not the user's) and refreshes the type database.

    bench/avvio.py [PROGRAM] [RUNS]     (default build/depuris, 7 runs)
"""
import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ATTESA_SPLASH = 0.9
SPLASH = b'Depuris'
PRINCIPALE = b'Progettazione per predenitrificazione e nitrificazione'

X = ctypes.CDLL('libX11.so.6')
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
X.XPending.argtypes = [ctypes.c_void_p]
X.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
X.XConnectionNumber.argtypes = [ctypes.c_void_p]
X.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]
SUBSTRUCTURE_NOTIFY, MAP_NOTIFY = 1 << 19, 19


class Evento(ctypes.Structure):  # the XMapEvent view of an XEvent
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('event', ctypes.c_ulong), ('window', ctypes.c_ulong),
                ('pad', ctypes.c_char * 160)]


def nome(dpy, finestra):
    p = ctypes.c_char_p()
    if not X.XFetchName(dpy, finestra, ctypes.byref(p)) or not p.value:
        return b''
    n = p.value
    X.XFree(p)
    return n


def memoria_kb(pid):
    with open('/proc/%d/status' % pid) as f:
        for riga in f:
            if riga.startswith('VmRSS:'):
                return int(riga.split()[1])
    return -1


def una_prova(programma, display, dati):
    dpy = X.XOpenDisplay(display.encode())
    X.XSelectInput(dpy, X.XDefaultRootWindow(dpy), SUBSTRUCTURE_NOTIFY)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb', XDG_DATA_HOME=dati)
    env.pop('WAYLAND_DISPLAY', None)
    t0 = time.monotonic()
    app = subprocess.Popen([programma], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    tempi, ev, fine = {}, Evento(), t0 + 30
    try:
        while PRINCIPALE not in tempi and time.monotonic() < fine:
            if not X.XPending(dpy):
                select.select([X.XConnectionNumber(dpy)], [], [], 0.05)
                continue
            X.XNextEvent(dpy, ctypes.byref(ev))
            if ev.type == MAP_NOTIFY:
                n = nome(dpy, ev.window)
                if n in (SPLASH, PRINCIPALE) and n not in tempi:
                    tempi[n] = time.monotonic() - t0
        time.sleep(1.0)
        kb = memoria_kb(app.pid)
    finally:
        app.terminate()
        try:
            app.wait(5)
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()
        X.XCloseDisplay(dpy)
    return tempi.get(SPLASH), tempi.get(PRINCIPALE), kb


def main():
    programma = sys.argv[1] if len(sys.argv) > 1 else 'build/depuris'
    prove = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    r, w = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(w), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    dati = tempfile.mkdtemp(prefix='depuris-avvio-')
    try:
        display = ':' + os.read(r, 64).decode().strip()
        prima = una_prova(os.path.abspath(programma), display, dati)
        risultati = [una_prova(os.path.abspath(programma), display, dati) for _ in range(prove)]
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(dati)
    splash = [s for s, _, _ in risultati if s is not None]
    principale = [p for _, p, _ in risultati if p is not None]
    memoria = [m for _, _, m in risultati]
    if len(principale) < prove:
        sys.exit('la finestra principale non si è aperta in %d prove su %d' % (prove - len(principale), prove))
    print('prove: %d' % prove)
    print('splash mostrato dopo (ms): mediana %.0f' % (1000 * statistics.median(splash)))
    print('finestra principale mostrata dopo (ms): mediana %.0f, senza l\'attesa di 0,9 s %.0f (minimo %.0f, massimo %.0f)'
          % (1000 * statistics.median(principale), 1000 * (statistics.median(principale) - ATTESA_SPLASH),
             1000 * (min(principale) - ATTESA_SPLASH), 1000 * (max(principale) - ATTESA_SPLASH)))
    if prima[1] is not None:
        print('prima prova, con la registrazione del tipo di file (ms): %.0f senza l\'attesa'
              % (1000 * (prima[1] - ATTESA_SPLASH)))
    print('memoria residente con la finestra principale (MB): mediana %.1f' % (statistics.median(memoria) / 1024))


if __name__ == '__main__':
    main()
