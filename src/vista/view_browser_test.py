#!/usr/bin/env python3
"""The route viewer's page in a real browser: Debian's headless Chromium,
driven through chromedriver's WebDriver protocol with the standard library
only (urllib and json). Nothing is downloaded.

    python3 src/vista/view_browser_test.py [--build build/default] [--out DIR]

It compiles the built-in scenario and a made-up route of L = 1 000 000 m with
the programs of the build folder, writes their pages with `scenario-tool
view`, opens them and checks: no console error and every station's name
shown; the card of known cells (a signal, a station) under the pointer, on
the profiles and on the plan; a zoom and a pan change the visible range; the
long page paints within a second and pans without stutter. Screenshots of the
plan, the profiles and a card go to OUT/screenshots (OUT defaults to
BUILD/../view). The last line is "N passed, N failed"; the exit status is 0
only when nothing failed.
"""

import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
ELEMENTO = "element-6066-11e4-a52e-4f735466cecf"

# The built-in signal "segnale, 1800, 2, 4, 1, 0, 0, 2, 3,1,0, 0" lands in
# cell 37 with these values.
CELLA_SEGNALE = 37
SIGNIFICATO_SEGNALE = "sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, rapp 0, tempo 0"


class Fallito(Exception):
    pass


# ---------------------------------------------------------------- the programs

def esegui(argomenti, cartella=None):
    r = subprocess.run(argomenti, cwd=cartella, capture_output=True, text=True)
    if r.returncode != 0:
        raise Fallito("%s è uscito con %d: %s" % (" ".join(argomenti), r.returncode, r.stderr.strip()))
    return r.stdout


CARTELLA_INCORPORATO = [None]  # the built-in run folder, once prepared


def prepara_pagine(build, uscita):
    strumento = os.path.join(build, "scenario-tool")
    sintetiche = os.path.join(build, "descrizioni_sintetiche")
    for programma in (strumento, sintetiche):
        if not os.access(programma, os.X_OK):
            raise Fallito("manca %s: costruire prima il progetto" % programma)
    incorporato = os.path.join(uscita, "incorporato")
    CARTELLA_INCORPORATO[0] = incorporato
    lungo = os.path.join(uscita, "sintetico")
    for cartella in (incorporato, lungo):
        shutil.rmtree(cartella, ignore_errors=True)
        os.makedirs(cartella)
    esegui([strumento, "sources", incorporato])
    esegui([strumento, "compile", incorporato])
    pagina = esegui([strumento, "view", incorporato]).strip()
    esegui([sintetiche, "1000000", lungo, "Sintetico", "1"])
    esegui([strumento, "compile", lungo, "--scenario", "Sintetico", "--train", "1"])
    pagina_lunga = esegui([strumento, "view", lungo]).strip()
    stazioni = json.loads(esegui([strumento, "dump", os.path.join(incorporato, nome_sim(incorporato)), "--json"]))
    celle = json.loads(esegui([strumento, "dump", os.path.join(incorporato, nome_sim(incorporato)[:-4] + ".dat"),
                               "--json", "--all"]))
    return os.path.abspath(pagina), os.path.abspath(pagina_lunga), stazioni, celle


def nome_sim(cartella):
    nomi = [f for f in os.listdir(cartella) if f.endswith(".sim")]
    if len(nomi) != 1:
        raise Fallito("in %s si attende un solo file .sim, trovati %s" % (cartella, nomi))
    return nomi[0]


# ---------------------------------------------------------------- WebDriver

def porta_libera():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, profilo):
        self.porta = porta_libera()
        self.driver = subprocess.Popen([CHROMEDRIVER, "--port=%d" % self.porta], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.porta
        for _ in range(100):
            try:
                self.chiama("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        else:
            raise Fallito("chromedriver non risponde")
        argomenti = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + profilo, "--window-size=1600,1400", "--hide-scrollbars"]
        if os.geteuid() == 0:
            argomenti.append("--no-sandbox")
        risposta = self.chiama("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": CHROMIUM, "args": argomenti},
            "goog:loggingPrefs": {"browser": "ALL"},
        }}})
        self.sessione = risposta["sessionId"]

    def chiama(self, metodo, percorso, corpo=None):
        dati = None if corpo is None else json.dumps(corpo).encode()
        richiesta = urllib.request.Request(self.base + percorso, data=dati, method=metodo,
                                           headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(richiesta, timeout=120) as r:
                risposta = json.loads(r.read().decode())
        except urllib.error.HTTPError as e:
            raise Fallito("WebDriver %s %s: %s" % (metodo, percorso, e.read().decode()[:500]))
        return risposta.get("value", risposta)

    def s(self, metodo, percorso, corpo=None):
        return self.chiama(metodo, "/session/%s%s" % (self.sessione, percorso), corpo)

    def apri(self, percorso):
        self.s("POST", "/url", {"url": "file://" + percorso})
        for _ in range(200):
            if self.js("return !!(window.vista && window.vista.misure().prima_pittura_ms !== null)"):
                return
            time.sleep(0.05)
        raise Fallito("la pagina %s non ha disegnato" % percorso)

    def js(self, codice, *argomenti):
        return self.s("POST", "/execute/sync", {"script": codice, "args": list(argomenti)})

    def registro(self):
        return self.s("POST", "/se/log", {"type": "browser"})

    def azioni(self, sequenze):
        self.s("POST", "/actions", {"actions": sequenze})

    def muovi(self, x, y):
        self.azioni([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "duration": 0, "x": int(round(x)), "y": int(round(y)),
                                   "origin": "viewport"}]}])

    def clic(self, x, y):
        self.azioni([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "duration": 0, "x": int(round(x)), "y": int(round(y)),
                                   "origin": "viewport"},
                                  {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def trascina(self, x, y, dx, passi, durata_ms):
        mosse = [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                 {"type": "pointerDown", "button": 0}]
        for k in range(1, passi + 1):
            mosse.append({"type": "pointerMove", "duration": durata_ms // passi, "x": int(x + dx * k / passi),
                          "y": int(y), "origin": "viewport"})
        mosse.append({"type": "pointerUp", "button": 0})
        self.azioni([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": mosse}])

    def rotella(self, x, y, dy):
        self.azioni([{"type": "wheel", "id": "rotella", "actions": [
            {"type": "scroll", "x": int(x), "y": int(y), "deltaX": 0, "deltaY": int(dy), "duration": 0,
             "origin": "viewport"}]}])

    def tasto(self, selettore, tasto):
        self.js("document.querySelector(arguments[0]).focus()", selettore)
        self.azioni([{"type": "key", "id": "tastiera", "actions": [
            {"type": "keyDown", "value": tasto}, {"type": "keyUp", "value": tasto}]}])

    def foto(self, percorso, selettore=None):
        if selettore:
            self.js("document.querySelector(arguments[0]).scrollIntoView({block: 'start'})", selettore)
            time.sleep(0.3)
            e = self.s("POST", "/element", {"using": "css selector", "value": selettore})[ELEMENTO]
            dati = self.s("GET", "/element/%s/screenshot" % e)
        else:
            dati = self.s("GET", "/screenshot")
        with open(percorso, "wb") as f:
            f.write(base64.b64decode(dati))

    def chiudi(self):
        try:
            self.s("DELETE", "")
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()


# ---------------------------------------------------------------- the checks

class Esito:
    def __init__(self):
        self.passati = 0
        self.falliti = 0

    def controlla(self, nome, funzione):
        try:
            funzione()
        except Fallito as e:
            self.falliti += 1
            print("FALLITO  %s: %s" % (nome, e), flush=True)
        else:
            self.passati += 1
            print("ok       %s" % nome, flush=True)


def atteso(condizione, messaggio):
    if not condizione:
        raise Fallito(messaggio)


def scheda(b):
    return b.js("const s = document.getElementById('scheda'); return s.hidden ? '' : s.innerText")


def porta_in_vista(b, selettore):
    b.js("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", selettore)
    time.sleep(0.1)


def nessun_errore(b):
    voci = [v for v in b.registro() if v.get("level") == "SEVERE"]
    atteso(not voci, "errori nella console: %s" % voci)


def ogni_stazione(b, stazioni):
    nomi = [s["testo"] for s in stazioni["stazioni"]]
    atteso(len(nomi) == 50, "il file delle stazioni ne ha %d, non 50" % len(nomi))
    testo = b.js("return document.getElementById('tabella-stazioni').innerText")
    mancanti = [n for n in nomi if n not in testo]
    atteso(not mancanti, "mancano nella tabella: %s" % mancanti)
    # Zoomed out, the names that fit; around each station, its own name.
    tutti = b.js("vista.imposta(0, 316000); return [vista.nomiProfilo(), vista.nomiPianta()]")
    atteso(0 < len(tutti[0]) < 50, "nel profilo intero %d nomi" % len(tutti[0]))
    non_mostrati = []
    for s in stazioni["stazioni"]:
        p = s["posizione_stazione"]
        nomi_vicini = b.js("vista.imposta(arguments[0] - 1500, arguments[0] + 1500); return vista.nomiProfilo()", p)
        if s["testo"] not in nomi_vicini:
            non_mostrati.append(s["testo"])
    atteso(not non_mostrati, "nomi non disegnati nemmeno da vicino: %s" % non_mostrati)
    b.js("vista.imposta(0, 316000)")


def scheda_del_segnale(b, celle):
    cella = [c for c in celle["celle"] if c["cella"] == CELLA_SEGNALE][0]
    atteso(cella["evento"] == 1, "la cella %d non è un segnale" % CELLA_SEGNALE)
    b.js("vista.imposta(0, 4000)")
    porta_in_vista(b, "#profili")
    p = b.js("return vista.puntoDelProfilo(arguments[0], 'velocita')", CELLA_SEGNALE * 50 + 25)
    b.muovi(p["x"], p["y"])
    t = scheda(b)
    for parte in ("Cella %d · metri 1850–1899" % CELLA_SEGNALE, "segnale: " + SIGNIFICATO_SEGNALE,
                  "velocità di linea %d km/h" % cella["kmh"], "pendenza %s ‰" % segno(cella["gradiente"]),
                  "aderenza %d %%" % cella["aderenza"], "progressiva km 1.850",
                  "evento 1, dato1 43, dato2 11, dato3 0, dato4 8, dato5 0"):
        atteso(parte in t, "la scheda non dice «%s»: %s" % (parte, t))


def segno(v):
    return ("+" if v > 0 else "") + str(v).replace("-", "−")


def scheda_di_una_stazione(b, stazioni):
    s = [x for x in stazioni["stazioni"] if x["testo"] == "CASTELROVERE"][0]
    b.js("vista.imposta(arguments[0] - 2000, arguments[0] + 2000)", s["posizione_stazione"])
    p = b.js("return vista.puntoDelProfilo(arguments[0], 'stazioni')", s["posizione_stazione"] + 10)
    b.muovi(p["x"], p["y"])
    t = scheda(b)
    for parte in ("stazione CASTELROVERE (riga %d, categoria %d" % (s["riga"], s["categoria"]),
                  "orario 15:46:00", "km 178.700", "area di fermata %d–%d m" % (s["inizio_area"], s["fine_area"])):
        atteso(parte in t, "la scheda non dice «%s»: %s" % (parte, t))


def scheda_dalla_pianta(b, stazioni):
    s = [x for x in stazioni["stazioni"] if x["testo"] == "LAGOBRUNO"][0]
    m = s["posizione_stazione"] + 25
    b.js("const p = vista.pianta(); vista.impostaPianta(p.cu, p.cv, 0.5)")
    b.js("const r = document.getElementById('pianta').getBoundingClientRect();"
         "const p = vista.pianta(); const q = vista.puntoDellaPianta(arguments[0]);"
         "vista.impostaPianta(p.cu + (q.x - r.left - r.width / 2) / p.s, p.cv - (q.y - r.top - r.height / 2) / p.s, p.s)", m)
    porta_in_vista(b, "#pianta")
    q = b.js("return vista.puntoDellaPianta(arguments[0])", m)
    b.muovi(q["x"], q["y"])
    t = scheda(b)
    cella = m // 50
    atteso(("Cella %d" % cella) in t or ("Cella %d" % (cella - 1)) in t or ("Cella %d" % (cella + 1)) in t,
           "sulla pianta la scheda non è della cella %d: %s" % (cella, t))
    atteso("LAGOBRUNO" in t and "km 0.000" in t, "sulla pianta la scheda non nomina LAGOBRUNO a km 0.000: %s" % t)


def zoom_e_spostamento(b):
    b.js("vista.imposta(0, 316000)")
    porta_in_vista(b, "#profili")
    prima = b.js("return [vista.intervallo(), document.getElementById('intervallo').textContent]")
    p = b.js("return vista.puntoDelProfilo(100000, 'quota')")
    b.rotella(p["x"], p["y"], -600)
    time.sleep(0.2)
    dopo = b.js("return [vista.intervallo(), document.getElementById('intervallo').textContent]")
    a0, a1 = prima[0]
    d0, d1 = dopo[0]
    atteso(d1 - d0 < (a1 - a0) * 0.8, "la rotella non ingrandisce: %s → %s" % (prima[0], dopo[0]))
    atteso(d0 < 100000 < d1, "lo zoom non resta intorno al puntatore: %s" % dopo[0])
    atteso(prima[1] != dopo[1], "il testo dell'intervallo non cambia: %s" % dopo[1])
    b.tasto("#profili", "+")
    time.sleep(0.2)
    tasto = b.js("return vista.intervallo()")
    atteso(tasto[1] - tasto[0] < (d1 - d0) * 0.8, "il tasto + non ingrandisce: %s → %s" % (dopo[0], tasto))
    b.trascina(p["x"], p["y"], -300, 10, 200)
    time.sleep(0.2)
    spostato = b.js("return vista.intervallo()")
    atteso(spostato[0] > tasto[0] + 1, "trascinare non sposta: %s → %s" % (tasto, spostato))
    b.js("vista.imposta(0, 316000)")


def foto_incorporato(b, cartella):
    b.js("window.scrollTo(0, 0); vista.tutto()")
    b.muovi(5, 5)
    b.foto(os.path.join(cartella, "pianta.png"), "#contenitore-pianta")
    b.foto(os.path.join(cartella, "profili.png"), "#contenitore-profili")
    b.foto(os.path.join(cartella, "legenda.png"), "#sezione-legenda")
    # A close look at a slow-down, with the card of its start cell.
    b.js("vista.imposta(205000, 215000)")
    porta_in_vista(b, "#profili")
    p = b.js("return vista.puntoDelProfilo(4188 * 50 + 25, 'velocita')")
    b.muovi(p["x"], p["y"])
    b.foto(os.path.join(cartella, "scheda.png"))
    # The plan zoomed in on a station.
    b.js("const r = document.getElementById('pianta').getBoundingClientRect();"
         "let p = vista.pianta(); vista.impostaPianta(p.cu, p.cv, 0.08);"
         "p = vista.pianta(); const q = vista.puntoDellaPianta(218300);"
         "vista.impostaPianta(p.cu + (q.x - r.left - r.width / 2) / p.s, p.cv - (q.y - r.top - r.height / 2) / p.s, p.s)")
    b.js("window.scrollTo(0, 0)")
    b.muovi(5, 5)
    b.foto(os.path.join(cartella, "pianta_vicina.png"), "#contenitore-pianta")
    b.js("vista.tutto()")


def marcia_e_margini(b, build):
    # The slack of every stretch, as scenario-tool corsa gives it, in the station table.
    corsa = json.loads(esegui([os.path.join(build, "scenario-tool"), "corsa", CARTELLA_INCORPORATO[0], "--json"]))
    testo = b.js("return document.getElementById('tabella-stazioni').innerText").replace("\u2212", "-")
    mancanti = []
    for t in corsa["tratte"]:
        atteso_testo = "%.0f s (%.1f %%)" % (t["margine"], t["margine_percento"])
        if atteso_testo not in testo:
            mancanti.append(atteso_testo)
    atteso(len(corsa["tratte"]) == 8, "%d tratte, non 8" % len(corsa["tratte"]))
    atteso(not mancanti, "margini mancanti nella tabella: %s" % mancanti)
    b.js("vista.imposta(0, 316000)")
    nessun_errore(b)


def pagina_lunga(b, percorso, cartella, tempi):
    b.apri(percorso)
    nessun_errore(b)
    m = b.js("const n = performance.getEntriesByType('navigation')[0];"
             "const p = performance.getEntriesByType('paint').find((x) => x.name === 'first-contentful-paint');"
             "return {disegno: vista.misure().prima_pittura_ms, caricata: n.domContentLoadedEventEnd,"
             " fcp: p ? p.startTime : null, celle: vista.intervallo()}")
    tempi["prima_pittura_ms"] = m["disegno"]
    tempi["first_contentful_paint_ms"] = m["fcp"]
    tempi["dom_content_loaded_ms"] = m["caricata"]
    atteso(m["disegno"] < 1000, "prima pittura dopo %.0f ms" % m["disegno"])
    b.foto(os.path.join(cartella, "lungo_profili.png"), "#contenitore-profili")
    b.foto(os.path.join(cartella, "lungo_pianta.png"), "#contenitore-pianta")
    for nome, m0, m1 in (("tutto", 0, 1007000), ("vicino", 400000, 420000)):
        b.js("vista.imposta(arguments[0], arguments[1]);"
             "window.vista_misure_inizio = vista.misure().disegni_profili.length", m0, m1)
        porta_in_vista(b, "#profili")
        p = b.js("return vista.puntoDelProfilo(arguments[0], 'quota')", (m0 + m1) / 2)
        t0 = time.time()
        b.trascina(p["x"], p["y"], -500, 40, 800)
        durata = time.time() - t0
        disegni = b.js("return vista.misure().disegni_profili.slice(window.vista_misure_inizio)")
        pianta = b.js("return vista.misure().disegni_pianta.slice(-arguments[0])", len(disegni))
        atteso(len(disegni) >= 10, "spostando si sono avuti solo %d disegni" % len(disegni))
        complessivi = [a + c for a, c in zip(disegni, pianta)]
        complessivi.sort()
        tempi["spostamento_" + nome] = {
            "disegni": len(disegni), "durata_s": round(durata, 2),
            "medio_ms": round(sum(complessivi) / len(complessivi), 2),
            "peggiore_ms": round(complessivi[-1], 2),
            "95_percento_ms": round(complessivi[int(len(complessivi) * 0.95) - 1], 2),
        }
        # Both canvases are drawn in each frame. This machine draws them in
        # a few milliseconds; the bound is that of 30 frames a second, so
        # that a smaller machine passes and a drawing that went through
        # every cell or metre of the route does not.
        atteso(complessivi[int(len(complessivi) * 0.95) - 1] < 33,
               "spostando (%s) il 95%% dei disegni supera 33 ms: %s" % (nome, tempi["spostamento_" + nome]))
    # The plan panned and zoomed in as well.
    b.js("const p = vista.pianta(); vista.impostaPianta(p.cu, p.cv, p.s * 30)")
    porta_in_vista(b, "#pianta")
    r = b.js("const r = document.getElementById('pianta').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]")
    inizio = len(b.js("return vista.misure().disegni_pianta"))
    b.trascina(r[0], r[1], -400, 40, 800)
    pianta = sorted(b.js("return vista.misure().disegni_pianta.slice(arguments[0])", min(inizio, 399)))
    tempi["spostamento_pianta"] = {"disegni": len(pianta), "peggiore_ms": round(pianta[-1], 2),
                                   "medio_ms": round(sum(pianta) / len(pianta), 2)}
    nessun_errore(b)


# ---------------------------------------------------------------- made-up routes of every shape

# Routes made with `scenario-tool nuovo` whose curves are changed: none, only
# at the start, only at the end (with a kilometre change in the middle, as
# "progressiva chilometrica uno, 8000, 20000, 1" makes the kilometres jump
# from 8 to 12 and count down).
FORME = (
    ("dritta", "", None),
    ("curve_inizio", "curvad3,  500,  1500\ncurvas2,  2500,  1000\n", None),
    ("curve_fine", "curvad2,  15000,  1500\ncurvas3,  18500,  1500\n",
     "progressiva chilometrica uno,    8000,    20000,    1"),
)


def prepara_forme(build, uscita):
    strumento = os.path.join(build, "scenario-tool")
    pagine = {}
    for nome, curve, progressiva in FORME:
        cartella = os.path.join(uscita, "forma_" + nome)
        shutil.rmtree(cartella, ignore_errors=True)
        esegui([strumento, "nuovo", cartella])
        percorso = os.path.join(cartella, "linea.txt")
        with open(percorso, encoding="utf-8") as f:
            testo = f.read()
        testo = testo.replace("curvad3,  2000,  500\n", curve)
        if progressiva:
            testo = testo.replace("progressiva chilometrica uno,    0,    20000,    0", progressiva)
        with open(percorso, "w", encoding="utf-8") as f:
            f.write(testo)
        compilato = cartella + "_compilato"
        shutil.rmtree(compilato, ignore_errors=True)
        esegui([strumento, "build", cartella, "-o", compilato])
        pagine[nome] = os.path.abspath(esegui([strumento, "view", compilato]).strip())
    return pagine


# Whether the plan's pixels around the point of metre m are other than the
# background: the line passes there.
PIXEL_DEL_TRACCIATO = """
const c = document.getElementById('pianta');
const r = c.getBoundingClientRect();
const q = vista.puntoDellaPianta(arguments[0]);
const k = c.width / r.width;
const x = Math.round((q.x - r.left) * k), y = Math.round((q.y - r.top) * k);
if (x < 2 || y < 2 || x > c.width - 3 || y > c.height - 3) return null;
const d = c.getContext('2d').getImageData(x - 2, y - 2, 5, 5).data;
for (let i = 0; i < d.length; i += 4) if (d[i] < 200 && Math.abs(d[i] - d[i + 1]) < 30) return true;
return false;
"""


def tracciato_intero(b, pagina):
    b.apri(pagina)
    nessun_errore(b)
    b.js("window.scrollTo(0, 0); vista.tutto()")
    ultimo = b.js("return vista.ultimoMetro()")
    tratti = sorted(b.js("return vista.misure().tracciato"))
    coperto = 0
    for a, z in tratti:
        atteso(a <= coperto + 1, "la linea della pianta salta i metri da %d a %d: %s" % (coperto, a, tratti))
        coperto = max(coperto, z)
    atteso(coperto >= ultimo, "la linea della pianta finisce al metro %d di %d" % (coperto, ultimo))
    # Between the stations' marks (metres 0 and 19500 of these routes).
    mancanti = [m for m in range(250, ultimo + 1, 500) if b.js(PIXEL_DEL_TRACCIATO, m) is False]
    atteso(not mancanti, "sulla pianta non c'è la linea ai metri %s" % mancanti)


def freccia_asse_y(b, pagina):
    # On a straight route the file's +y runs from the start to the end.
    b.apri(pagina)
    b.js("window.scrollTo(0, 0); vista.tutto()")
    f = b.js("return vista.misure().freccia")
    a = b.js("return vista.puntoDellaPianta(0)")
    z = b.js("return vista.puntoDellaPianta(20000)")
    prodotto = f[0] * (z["x"] - a["x"]) + f[1] * (z["y"] - a["y"])
    atteso(prodotto > 0, "la freccia dell'asse +y %s non va dall'inizio (%s) alla fine (%s)" % (f, a, z))


def intervallo_in_km(b, pagina, atteso_testo):
    b.apri(pagina)
    b.js("vista.tutto()")
    t = b.js("return document.getElementById('intervallo').textContent")
    atteso(atteso_testo in t, "l'intestazione dice %r, non %r" % (t, atteso_testo))


def zoom_dopo_un_clic(b, pagina):
    b.apri(pagina)
    b.js("window.scrollTo(0, 0); vista.tutto()")
    porta_in_vista(b, "#pianta")
    q = b.js("return vista.puntoDellaPianta(10000)")
    b.clic(q["x"], q["y"])
    time.sleep(0.1)
    for volta in range(8):
        b.tasto("#pianta", "+")
        time.sleep(0.05)
        atteso(b.js("return vista.misure().tracciato.length") > 0,
               "dopo %d volte + la pianta non mostra la linea: %s" % (volta + 1, b.js("return vista.pianta()")))
        atteso(b.js(PIXEL_DEL_TRACCIATO, 10025) is True,
               "dopo %d volte + il punto cliccato non è più sulla pianta: %s" % (volta + 1, b.js("return vista.pianta()")))
    nessun_errore(b)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default", help="la cartella della build (scenario-tool)")
    parser.add_argument("--out", default=None, help="dove scrivere pagine e foto (BUILD/../view)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    uscita = os.path.abspath(args.out or os.path.join(build, os.pardir, "view"))
    foto = os.path.join(uscita, "screenshots")
    os.makedirs(foto, exist_ok=True)
    for programma in (CHROMIUM, CHROMEDRIVER):
        if not os.access(programma, os.X_OK):
            print("manca %s: apt-get install chromium chromium-driver" % programma)
            print("0 passed, 1 failed")
            return 1

    esito = Esito()
    tempi = {}
    profilo = tempfile.mkdtemp(prefix="view_browser_")
    b = None
    try:
        pagina, lunga, stazioni, celle = prepara_pagine(build, uscita)
        b = Browser(profilo)
        b.s("POST", "/window/rect", {"width": 1600, "height": 1400})
        b.apri(pagina)
        esito.controlla("la pagina dello scenario incorporato si apre senza errori", lambda: nessun_errore(b))
        esito.controlla("ogni stazione ha il suo nome sulla pagina", lambda: ogni_stazione(b, stazioni))
        esito.controlla("la scheda del segnale della cella 37", lambda: scheda_del_segnale(b, celle))
        esito.controlla("la scheda di una stazione con orario", lambda: scheda_di_una_stazione(b, stazioni))
        esito.controlla("la scheda dalla pianta", lambda: scheda_dalla_pianta(b, stazioni))
        esito.controlla("zoom e spostamento cambiano l'intervallo visibile", lambda: zoom_e_spostamento(b))
        esito.controlla("la marcia più veloce e il margine di ogni tratta", lambda: marcia_e_margini(b, build))
        esito.controlla("le foto dello scenario incorporato", lambda: foto_incorporato(b, foto))
        esito.controlla("nessun errore dopo le prove", lambda: nessun_errore(b))
        esito.controlla("la pagina di L = 1000000 si disegna in tempo e scorre fluida",
                        lambda: pagina_lunga(b, lunga, foto, tempi))
        forme = prepara_forme(build, uscita)
        for nome, pagina_forma in forme.items():
            esito.controlla("la pianta disegna ogni metro (%s)" % nome,
                            lambda p=pagina_forma: tracciato_intero(b, p))
            esito.controlla("il + dopo un clic a metà lascia la linea in vista (%s)" % nome,
                            lambda p=pagina_forma: zoom_dopo_un_clic(b, p))
        esito.controlla("la freccia dell'asse +y va come la linea dritta",
                        lambda: freccia_asse_y(b, forme["dritta"]))
        esito.controlla("l'intestazione dice i chilometri visibili (dritta)",
                        lambda: intervallo_in_km(b, forme["dritta"], "Visibile: progressiva km 20.000–"))
        esito.controlla("l'intestazione dice i chilometri visibili a ogni cambio (curve_fine)",
                        lambda: intervallo_in_km(b, forme["curve_fine"],
                                                 "Visibile: progressiva km 0.000–8.000, km 12.000–"))
    except Fallito as e:
        esito.falliti += 1
        print("FALLITO  %s" % e)
    finally:
        if b is not None:
            b.chiudi()
        shutil.rmtree(profilo, ignore_errors=True)
    if tempi:
        print("tempi della pagina lunga: " + json.dumps(tempi, ensure_ascii=False))
        with open(os.path.join(uscita, "tempi.json"), "w") as f:
            json.dump(tempi, f, indent=2, ensure_ascii=False)
    print("foto in " + foto)
    print("%d passed, %d failed" % (esito.passati, esito.falliti))
    return 0 if esito.falliti == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
