"""End-to-end tests of `scenario-tool lsp` over its pipes, with the
project's own small client: each feature as an editor uses it.

    python3 src/lsp/lsp_e2e_test.py --tool build/default/scenario-tool
"""

import argparse
import os
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from client_di_prova import Client  # noqa: E402

TOOL = None
SCENARIO = pathlib.Path(__file__).resolve().parents[2] / "scenarios" / "Borgoalto_Valsecca_871"


def uri(path):
    return "file://" + str(path)


class Cartella(unittest.TestCase):
    """A copy of the built-in scenario folder and a server on it."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.dir = pathlib.Path(self.tmp) / "scenario"
        shutil.copytree(SCENARIO, self.dir)
        self.before = {p.name: p.read_bytes() for p in self.dir.iterdir()}
        self.client = Client(TOOL)

    def tearDown(self):
        self.assertEqual(self.client.close(), 0)
        # The server never writes a file.
        self.assertEqual({p.name: p.read_bytes() for p in self.dir.iterdir()}, self.before)
        shutil.rmtree(self.tmp)

    def leggi(self, name):
        return (self.dir / name).read_text(encoding="utf-8")

    def riga_di(self, text, start):
        return next(i for i, l in enumerate(text.split("\n")) if l.startswith(start))

    def apri(self, name, text=None):
        u = uri(self.dir / name)
        self.client.open(u, self.leggi(name) if text is None else text)
        return u

    def chiedi(self, method, u, line, character):
        return self.client.request(method, {"textDocument": {"uri": u},
                                            "position": {"line": line, "character": character}})["result"]


class Diagnostiche(Cartella):
    def test_clean_scenario_has_none(self):
        u = self.apri("treno.txt")
        self.assertEqual(self.client.diagnostics(u), [])

    def test_planted_fault_at_its_field_and_cleared_by_the_fix(self):
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "stazione,    4300")
        bad = text.replace("stazione,    4300", "stazione,    4320", 1)
        u = self.apri("treno.txt", bad)
        diags = self.client.diagnostics(u)
        fault = [d for d in diags if d["code"] == "stazione_non_multipla"]
        self.assertEqual(len(fault), 1, diags)
        self.assertEqual(fault[0]["severity"], 1)
        self.assertEqual(fault[0]["range"], {"start": {"line": n, "character": 13},
                                             "end": {"line": n, "character": 17}})
        self.assertIn("errore 8", fault[0]["message"])
        # An edit of the one field (incremental) clears it.
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": u, "version": 2},
            "contentChanges": [{"range": {"start": {"line": n, "character": 15},
                                          "end": {"line": n, "character": 16}}, "text": "0"}]})
        self.assertEqual(self.client.diagnostics(u), [])

    def test_edit_of_the_line_checks_the_train_again(self):
        # A line shortened below the train's last station: the train's
        # records fall past the cells (code 15), reported on treno.txt.
        ut = self.apri("treno.txt")
        self.assertEqual(self.client.diagnostics(ut), [])
        linea = self.leggi("linea.txt").replace("lunghezza percorso,    316000", "lunghezza percorso,    100000")
        self.apri("linea.txt", linea)
        diags = self.client.diagnostics(ut)
        self.assertTrue(any(d["code"] == "oltre_le_celle" for d in diags), diags)

    def test_documents_against_the_train(self):
        # A station time changed in the train description: the sheet, not
        # open, disagrees and its diagnostic is published for its file.
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "stazione,    9550")
        line = text.split("\n")[n]
        fields = line.split(",")
        fields[15] = "  33"
        self.apri("treno.txt", text.replace(line, ",".join(fields)))
        sheet = uri(self.dir / "scheda_treno.txt")
        diags = self.client.diagnostics(sheet)
        self.assertTrue(any(d["code"] == "documento_discorde" for d in diags), diags)

    def test_occupied_cell_names_the_record_that_holds_it(self):
        text = self.leggi("treno.txt")
        first = "segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0"
        n = self.riga_di(text, first)
        u = self.apri("treno.txt", text.replace(first, first + "\n" + first.replace("1800", "1810"), 1))
        fault = [d for d in self.client.diagnostics(u) if d["code"] == "segnale_occupato"]
        self.assertEqual(fault[0]["range"]["start"]["line"], n + 1)
        related = fault[0]["relatedInformation"]
        self.assertEqual([(r["location"]["uri"], r["location"]["range"]["start"]["line"]) for r in related],
                         [(u, n)])

    def test_a_burst_of_changes_is_checked_once_at_its_last_text(self):
        u = self.apri("treno.txt")
        self.assertEqual(self.client.diagnostics(u), [])
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "stazione,    4300")
        # Five edits in one write; only the last (a fault) is checked.
        burst = b""
        for version, digit in enumerate("12340", start=2):
            burst += self.client.frame({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
                "textDocument": {"uri": u, "version": version},
                "contentChanges": [{"range": {"start": {"line": n, "character": 15},
                                              "end": {"line": n, "character": 16}}, "text": digit}]}})
        burst += self.client.frame({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": u, "version": 7},
            "contentChanges": [{"range": {"start": {"line": n, "character": 15},
                                          "end": {"line": n, "character": 16}}, "text": "2"}]}})
        self.client.send_raw(burst)
        message = self.client.publication(u)
        self.assertEqual(message["version"], 7)
        self.assertEqual([d["code"] for d in message["diagnostics"]], ["stazione_non_multipla"])

    def test_run_folder(self):
        # The descriptions as the program writes them: code page, CR LF.
        run = pathlib.Path(self.tmp) / "esecuzione"
        run.mkdir()
        for name, target in [("linea.txt", "Borgoalto_Valsecca_linea.txt"),
                             ("treno.txt", "Borgoalto_Valsecca_871-.txt")]:
            data = self.leggi(name).replace("stazione,    4300", "stazione,    4320")
            (run / target).write_bytes(data.replace("\n", "\r\n").encode("cp1252"))
        path = run / "Borgoalto_Valsecca_871-.txt"
        text = path.read_bytes().decode("cp1252")
        u = uri(path)
        self.client.open(u, text)
        fault = [d for d in self.client.diagnostics(u) if d["code"] == "stazione_non_multipla"]
        n = self.riga_di(text.replace("\r\n", "\n"), "stazione,    4320")
        self.assertEqual(fault[0]["range"]["start"], {"line": n, "character": 13})
        hover = self.chiedi("textDocument/hover", u, n, 14)["contents"]["value"]
        self.assertIn("km 4.320", hover)
        self.assertIn("FORNACE VECCHIA", hover)

    def test_tab_warning_and_its_quick_fix(self):
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "segnale,    1800")
        u = self.apri("treno.txt", text.replace("segnale,    1800", "segnale,\t1800", 1))
        diags = self.client.diagnostics(u)
        self.assertEqual([d["code"] for d in diags], ["tabulazione"])
        self.assertEqual(diags[0]["range"]["start"], {"line": n, "character": 8})
        actions = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": u}, "range": diags[0]["range"],
            "context": {"diagnostics": diags}})["result"]
        edit = actions[0]["edit"]["changes"][u]
        self.assertEqual(edit, [{"range": diags[0]["range"], "newText": " "}])

    def test_decimal_comma_and_misspelt_keyword_quick_fixes(self):
        text = self.leggi("treno.txt")
        sand = self.riga_di(text, "sabbia,    300")
        station = self.riga_di(text, "stazione,    9550")
        text = text.replace("sabbia,    300", "sabbia,    3,5", 1).replace("stazione,    9550", "stazzione,    9550", 1)
        u = self.apri("treno.txt", text)
        diags = {d["code"]: d for d in self.client.diagnostics(u)}
        expected = {"virgola_decimale": (sand, 12, 13, "."), "record_ignorato": (station, 0, 9, "stazione")}
        for code, (line, start, end, new_text) in expected.items():
            d = diags[code]
            self.assertEqual(d["range"], {"start": {"line": line, "character": start},
                                          "end": {"line": line, "character": end}}, code)
            actions = self.client.request("textDocument/codeAction", {
                "textDocument": {"uri": u}, "range": d["range"],
                "context": {"diagnostics": [d]}})["result"]
            self.assertEqual(actions[0]["edit"]["changes"][u], [{"range": d["range"], "newText": new_text}], code)

    def test_sheet_time_quick_fix(self):
        sheet = self.leggi("scheda_treno.txt")
        n = self.riga_di(sheet, " |  30 |  30 |   0.000  |   BORGOALTO")
        u = self.apri("scheda_treno.txt", sheet.replace("          15.20|", "          15.25|", 1))
        diags = self.client.diagnostics(u)
        self.assertEqual([d["code"] for d in diags], ["documento_discorde"])
        col = sheet.split("\n")[n].index("15.20")
        self.assertEqual(diags[0]["range"], {"start": {"line": n, "character": col},
                                             "end": {"line": n, "character": col + 5}})
        actions = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": u}, "range": diags[0]["range"],
            "context": {"diagnostics": diags}})["result"]
        self.assertEqual(actions[0]["edit"]["changes"][u], [{"range": diags[0]["range"], "newText": "15.20"}])

    def test_identity_fault_at_its_line(self):
        path = self.dir / "identita.txt"
        path.write_text("nome_scenario = Borgoalto_Valsecca\nnumero_treno = 8..71\n", encoding="utf-8")
        self.before["identita.txt"] = path.read_bytes()
        self.apri("treno.txt")
        diags = self.client.diagnostics(uri(path))
        self.assertEqual([(d["code"], d["range"]["start"]["line"]) for d in diags], [("identita_non_valida", 1)])

    def test_not_utf8_on_disk_one_diagnostic_at_the_first_bad_byte(self):
        path = self.dir / "note.txt"
        path.write_bytes(b"riga buona\nseconda \xe8 cattiva \xff\n")
        self.before["note.txt"] = path.read_bytes()
        u = self.apri("note.txt", "riga buona\nseconda \ufffd cattiva \ufffd\n")
        diags = self.client.diagnostics(u)
        self.assertEqual(len(diags), 1, diags)
        self.assertEqual(diags[0]["range"]["start"], {"line": 1, "character": 8})


class Aiuto(Cartella):
    def test_hover_on_a_station_position(self):
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "stazione,    9550")
        u = self.apri("treno.txt")
        value = self.chiedi("textDocument/hover", u, n, 14)["contents"]["value"]
        for part in ["record **stazione**, campo 1", "posizione p della stazione", "32 bit",
                     "valore letto: 9550", "cella 191", "km 9.550", "PIANSERRO"]:
            self.assertIn(part, value)
        # Past the first kilometre range the sheet counts down to its end.
        n = self.riga_di(text, "stazione,   39600")
        value = self.chiedi("textDocument/hover", u, n, 14)["contents"]["value"]
        self.assertIn("km 178.700 (39.600 dall'inizio)", value)
        self.assertIn("dopo: SAN GIOBBE AL PIANO (km 173.100)", value)

    def test_hover_on_a_signal_field_in_the_line(self):
        text = self.leggi("linea.txt")
        n = self.riga_di(text, "pendenza")
        u = self.apri("linea.txt")
        line = text.split("\n")[n]
        value = self.chiedi("textDocument/hover", u, n, len(line.rstrip()) - 1)["contents"]["value"]
        self.assertIn("campo 2: **pendenza**", value)
        self.assertIn("da −100 a 155", value)

    def test_completion_of_keywords_headers_and_station_names(self):
        u = self.apri("treno.txt")
        n = self.riga_di(self.leggi("treno.txt"), "[segnali]") + 1
        items = self.chiedi("textDocument/completion", u, n, 0)
        by_label = {i["label"]: i for i in items}
        self.assertIn("segnale", by_label)
        self.assertTrue(by_label["segnale"]["insertText"].startswith("segnale,  ${1:posizione}"))
        self.assertLess(by_label["segnale"]["sortText"], by_label["stazione"]["sortText"])
        self.assertNotIn("pendenza", by_label)  # a record of the line
        self.assertIn("[codici]", by_label)
        sheet = self.apri("scheda_treno.txt")
        names = {i["label"] for i in self.chiedi("textDocument/completion", sheet, 20, 30)}
        self.assertIn("PIANSERRO", names)

    def test_signature_marks_the_field_being_written(self):
        text = self.leggi("treno.txt")
        n = self.riga_di(text, "rallentamento")
        u = self.apri("treno.txt")
        line = text.split("\n")[n]
        third = line.index(",", line.index(",", line.index(",") + 1) + 1)
        sig = self.chiedi("textDocument/signatureHelp", u, n, third + 2)
        self.assertEqual(sig["activeParameter"], 2)
        self.assertTrue(sig["signatures"][0]["label"].startswith("rallentamento, x, v, l,"))

    def test_symbols_and_navigation(self):
        u = self.apri("treno.txt")
        symbols = self.client.request("textDocument/documentSymbol", {"textDocument": {"uri": u}})["result"]
        sections = {s["name"]: s for s in symbols}
        self.assertIn("[stazioni]", sections)
        self.assertEqual(sections["[stazioni]"]["children"][0]["name"], "BORGOALTO")
        found = self.client.request("workspace/symbol", {"query": "pians"})["result"]
        self.assertEqual([s["name"] for s in found], ["PIANSERRO"])
        # The sheet's row to the station record and back.
        sheet_text = self.leggi("scheda_treno.txt")
        row = self.riga_di(sheet_text, " |     |     |   9.550")
        sheet = self.apri("scheda_treno.txt")
        target = self.chiedi("textDocument/definition", sheet, row, 30)
        station = self.riga_di(self.leggi("treno.txt"), "stazione,    9550")
        self.assertEqual((target["uri"], target["range"]["start"]["line"]), (u, station))
        back = self.chiedi("textDocument/definition", u, station, 2)
        self.assertEqual((back["uri"], back["range"]["start"]["line"]), (sheet, row))
        # The order's row 2 to the second slow-down record.
        order = self.apri("rallentamenti.txt")
        orow = self.riga_di(self.leggi("rallentamenti.txt"), " | 2 |")
        target = self.chiedi("textDocument/definition", order, orow, 3)
        text = self.leggi("treno.txt").split("\n")
        self.assertTrue(text[target["range"]["start"]["line"]].startswith("rallentamento,  285650"))


class Protocollo(unittest.TestCase):
    def setUp(self):
        self.client = Client(TOOL)

    def tearDown(self):
        self.assertEqual(self.client.close(), 0)

    def test_malformed_messages_answered_and_the_server_goes_on(self):
        body = b"{not json"
        self.client.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.assertEqual(self.client.read()["error"]["code"], -32700)
        self.client.send_raw(b"Content-Length: dodici\r\n\r\n")
        self.assertEqual(self.client.read()["error"]["code"], -32700)
        self.client.send({"jsonrpc": "2.0", "id": 50, "method": "textDocument/nonesiste", "params": {}})
        self.assertEqual(self.client.reply(50)["error"]["code"], -32601)
        self.client.send({"jsonrpc": "2.0", "id": 51, "method": "textDocument/hover", "params": {"x": 1}})
        self.assertEqual(self.client.reply(51)["error"]["code"], -32602)
        self.client.send([1, 2])
        self.assertEqual(self.client.read()["error"]["code"], -32600)
        self.assertIn("result", self.client.request("workspace/symbol", {"query": ""}))

    def test_utf8_positions_when_offered(self):
        tmp = tempfile.mkdtemp()
        try:
            d = pathlib.Path(tmp)
            shutil.copytree(SCENARIO, d / "s")
            text = (d / "s" / "treno.txt").read_text(encoding="utf-8")
            # A name with "À" (two bytes, one UTF-16 unit) before a tab.
            text = text.replace("  BORGOALTO\n", '  "BORGOÀLTO"\tx\n', 1)
            n = next(i for i, l in enumerate(text.split("\n")) if "BORGOÀLTO" in l)
            col = text.split("\n")[n].index("\t")
            for encodings, expected in [(None, col), (["utf-8", "utf-16"], col + 1)]:
                c = Client(TOOL, encodings)
                self.assertEqual(c.init["result"]["capabilities"]["positionEncoding"],
                                 "utf-8" if encodings else "utf-16")
                u = uri(d / "s" / "treno.txt")
                c.open(u, text)
                diags = [x for x in c.diagnostics(u) if x["code"] == "tabulazione"]
                self.assertEqual(diags[0]["range"]["start"]["character"], expected)
                self.assertEqual(c.close(), 0)
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0]] + rest)
