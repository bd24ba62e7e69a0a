#!/usr/bin/env python3
"""scenario-tool.exe under Wine against the Linux scenario-tool, command by command.

    python3 scripts/windows_tool.py LINUX_TOOL WINDOWS_TOOL WORK_DIR DRIVE_LETTER [LEGGI_CONSOLE]

WORK_DIR gets two copies of the same folders, linux/ and windows/; the drive
DRIVE_LETTER of the Wine folder in WINEPREFIX must already name windows/.
Every command of the table runs twice, the Linux tool in linux/ with relative
paths ("scen/esempio_breve"), the Windows tool in windows/ with the drive's
paths ("S:\\scen\\esempio_breve"). The two runs must end with the same exit
status and print the same text on standard output and on standard error,
once the Windows paths are written as the Linux ones (the drive dropped,
every backslash a slash, in the text of both); in the end the two copies must
hold the same files, byte for byte: the compiled files, the documents, the
page and the picture.

The folders are those of scenarios/, one more named "Valle d'Aosta – prova"
(blanks, an apostrophe and an en dash, which no Windows code page of Western
Europe and the C library's conversions carry together), one with faults whose
messages have accents, and the folders the commands refuse: one that does not
exist, a file, an empty one and one with a single description.

With LEGGI_CONSOLE (leggi_console.exe, on a display) a few commands whose
messages have accents run once more in a console of their own, and the text
that the console then shows, read back from its screen, must be what the
Linux tool prints, accents and all.

Exit status 0 when everything is the same, 1 otherwise.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ACCENTATA = "Valle d'Aosta – prova"


def identita(cartella):
    valori = {}
    for riga in (cartella / "identita.txt").read_text(encoding="utf-8").splitlines():
        riga = riga.split("#")[0]
        if "=" in riga:
            chiave, valore = riga.split("=", 1)
            valori[chiave.strip()] = valore.strip()
    return valori["nome_scenario"], valori["numero_treno"]


def prepara(radice):
    """The folders the commands work on, the same under linux/ and windows/."""
    scen = radice / "scen"
    scen.mkdir(parents=True)
    for cartella in sorted((ROOT / "scenarios").iterdir()):
        if (cartella / "identita.txt").is_file():
            shutil.copytree(cartella, scen / cartella.name)
    shutil.copytree(ROOT / "scenarios" / "esempio_breve", scen / ACCENTATA)
    rotta = scen / "rotta"
    shutil.copytree(ROOT / "scenarios" / "esempio_breve", rotta)
    linea = (rotta / "linea.txt").read_text(encoding="utf-8").splitlines(keepends=True)
    doppia = next(i for i, r in enumerate(linea) if r.startswith("indicatori_vmax"))
    # The same board twice (a fault: its cell is taken) and a misspelt record
    # (warnings): messages with "già" and "è".
    linea[doppia + 1:doppia + 1] = [linea[doppia], "lunghezza percorso, 12,5\n"]
    (rotta / "linea.txt").write_text("".join(linea), encoding="utf-8")
    (radice / "vuota").mkdir()
    (radice / "un_file.txt").write_text("non una cartella\n", encoding="utf-8")
    (radice / "mezza").mkdir()
    (radice / "mezza" / "Borgoalto_Valsecca_linea.txt").write_text("[generale]\n", encoding="utf-8")
    (radice / "out").mkdir()
    (radice / "run").mkdir()


def casi():
    """The commands: a list of arguments, the paths marked with a leading "@"."""
    scenari = sorted(p.name for p in (ROOT / "scenarios").iterdir() if (p / "identita.txt").is_file())
    tabella = []
    for nome in scenari + [ACCENTATA]:
        sorgente = ROOT / "scenarios" / (nome if nome != ACCENTATA else "esempio_breve")
        scenario, treno = identita(sorgente)
        scen, out = "@scen/" + nome, "@out/" + nome
        tabella += [
            ["check", scen],
            ["check", scen, "--json"],
            ["build", scen, "-o", out],
            ["view", out],
            ["plot", out],
            ["plot", out, "-o", out + "/figura.svg"],
            ["view", out, "-o", out + "/pagina.html"],
            ["dump", f"{out}/{scenario}_{treno}.dat", "--summary"],
            ["dump", f"{out}/{scenario}_{treno}.dat", "--json", "--every", "25"],
            ["dump", f"{out}/{scenario}_{treno}.sim"],
            ["dump", f"{out}/{scenario}_{treno}.sim", "--json"],
            ["dump", f"{out}/{scenario}_linea.dat", "--summary"],
        ]
    tabella += [
        ["diff", "@out/esempio_breve", "@out/" + ACCENTATA, "--scenario", "Pratorosso_Colleverde",
         "--train", "12"],
        ["diff", "@out/esempio_breve", "@out/Borgoalto_Valsecca_871"],
        ["sources", "@run"],
        ["check", "@run"],
        ["compile", "@run", "-o", "@out/run"],
        ["compile", "@run", "-o", "@out/run_json", "--json"],
        ["diff", "@out/run", "@out/Borgoalto_Valsecca_871"],
        ["diff", "@out/run", "@out/Borgoalto_Valsecca_871/Borgoalto_Valsecca_871.dat"],
        ["check", "@scen/rotta"],
        ["check", "@scen/rotta", "--json"],
        ["build", "@scen/rotta", "-o", "@out/rotta"],
        ["diff", "@out/esempio_breve", "@out/rotta", "--scenario", "Pratorosso_Colleverde", "--train", "12"],
        ["diff", "@out/esempio_breve", "@out/rotta", "--scenario", "Pratorosso_Colleverde", "--train", "12",
         "--json"],
        ["check", "@nessuna"],
        ["build", "@nessuna", "-o", "@out/nessuna"],
        ["check", "@un_file.txt"],
        ["check", "@vuota"],
        ["compile", "@vuota"],
        ["compile", "@mezza"],
        ["dump", "@out/esempio_breve/Pratorosso_Colleverde_12_note.txt"],
        ["build", "@scen/esempio_breve", "-o", "@scen/esempio_breve"],
        ["check", "--help"],
        ["sconosciuto"],
        [],
    ]
    return tabella


# Messages with accents: the tool's own ("già", "è") and an argument's ("–").
CASI_CONSOLE = [
    ["check", "@scen/rotta"],
    ["check", "@nessuna – già"],
]


def argomenti(caso, lettera):
    linux, windows = [], []
    for a in caso:
        if a.startswith("@"):
            linux.append(a[1:])
            windows.append(lettera + ":\\" + a[1:].replace("/", "\\"))
        else:
            linux.append(a)
            windows.append(a)
    return linux, windows


def come_linux(testo, lettera):
    """The text with its paths written the Linux way: the drive dropped,
    backslashes (and JSON's doubled ones) made slashes."""
    testo = testo.replace("\\\\", "/").replace("\\", "/")
    return testo.replace(lettera + ":/", "")


def esegui(comando, cartella):
    r = subprocess.run(comando, cwd=cartella, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def schermo(testo):
    """The text as a console shows it: no blanks at the ends of the lines, no
    empty lines at the end."""
    return "\n".join(riga.rstrip(" ") for riga in testo.split("\n")).rstrip("\n") + "\n"


def console(linux_tool, windows_tool, leggi_console, lin, win, lettera):
    """The number of commands whose console text is not the Linux tool's."""
    diversi = 0
    for caso in CASI_CONSOLE:
        a_linux, a_windows = argomenti(caso, lettera)
        atteso = subprocess.run([linux_tool] + a_linux, cwd=lin, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        testo = win / "console.txt"
        testo.unlink(missing_ok=True)
        # The program by its Windows name: Wine's drive Z: is the root.
        programma = "Z:" + str(Path(windows_tool).resolve()).replace("/", "\\")
        stato = subprocess.run(["wine", leggi_console, lettera + ":\\console.txt", programma] + a_windows,
                               cwd=win, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=120).returncode
        nome = " ".join(a_windows)
        visto = testo.read_text(encoding="utf-8") if testo.exists() else ""
        voluto = schermo(atteso.stdout.decode("utf-8"))
        if stato != atteso.returncode or come_linux(visto, lettera) != come_linux(voluto, lettera):
            diversi += 1
            print(f"windows console: DIFFERS: {nome}: exit {stato} (Linux {atteso.returncode}); "
                  f"the console shows\n{visto}instead of\n{voluto}", file=sys.stderr)
        else:
            print(f"windows console: as on Linux: {nome} (exit {stato}); the console shows:")
            print("    " + visto.rstrip("\n").replace("\n", "\n    "))
    return diversi


def albero(radice):
    return {str(p.relative_to(radice)): p.read_bytes() for p in sorted(radice.rglob("*")) if p.is_file()}


def main():
    if len(sys.argv) not in (5, 6):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 64
    linux_tool, windows_tool, work, lettera = sys.argv[1], sys.argv[2], Path(sys.argv[3]), sys.argv[4]
    lin, win = work / "linux", work / "windows"
    prepara(lin)
    prepara(win)
    # Wine's own processes, started with the first program, live as long as
    # its server and would hold on to the pipes of the command that started
    # them: they start here, with nothing to hold.
    nulla = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-p"], check=True, **nulla)
    subprocess.run(["wine", windows_tool, "--help"], timeout=120, **nulla)
    diversi = 0
    tabella = casi()
    for caso in tabella:
        a_linux, a_windows = argomenti(caso, lettera)
        atteso = esegui([linux_tool] + a_linux, lin)
        ottenuto = esegui(["wine", windows_tool] + a_windows, win)
        nome = " ".join(a_windows) or "(no arguments)"
        problemi = []
        if atteso[0] != ottenuto[0]:
            problemi.append(f"exit status {ottenuto[0]}, Linux {atteso[0]}")
        for i, flusso in ((1, "standard output"), (2, "standard error")):
            if come_linux(atteso[i], lettera) != come_linux(ottenuto[i], lettera):
                problemi.append(f"{flusso}:\n  Windows: {ottenuto[i][:600]!r}\n  Linux:   {atteso[i][:600]!r}")
        if problemi:
            diversi += 1
            print(f"windows tool: DIFFERS: {nome}: " + "; ".join(problemi), file=sys.stderr)
        else:
            print(f"windows tool: same: {nome} (exit {ottenuto[0]})")
    if len(sys.argv) == 6:
        diversi += console(linux_tool, windows_tool, sys.argv[5], lin, win, lettera)
        (win / "console.txt").unlink(missing_ok=True)
    a, b = albero(lin), albero(win)
    if a.keys() != b.keys():
        diversi += 1
        print("windows tool: DIFFERS: files only under Linux: "
              f"{sorted(a.keys() - b.keys())}, only under Windows: {sorted(b.keys() - a.keys())}",
              file=sys.stderr)
    for nome in sorted(a.keys() & b.keys()):
        if a[nome] != b[nome]:
            diversi += 1
            print(f"windows tool: DIFFERS: file {nome}", file=sys.stderr)
    print(f"windows tool: {len(tabella)} commands, {len(a)} files compared; {diversi} differences")
    return 1 if diversi else 0


if __name__ == "__main__":
    sys.exit(main())
