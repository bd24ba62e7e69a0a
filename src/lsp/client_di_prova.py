"""A small client of the language server, over its pipes: the end-to-end
tests and the editor tests start `scenario-tool lsp` through it."""

import json
import subprocess
import time


class Client:
    def __init__(self, tool, encodings=None, root=None):
        self.proc = subprocess.Popen([tool, "lsp"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
        self.next_id = 1
        self.pending = []  # notifications received while waiting for a reply
        caps = {}
        if encodings:
            caps = {"general": {"positionEncodings": encodings}}
        self.init = self.request("initialize", {"processId": None, "capabilities": caps,
                                                "rootUri": root})
        self.notify("initialized", {})

    def send_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    @staticmethod
    def frame(message):
        body = json.dumps(message).encode("utf-8")
        return b"Content-Length: %d\r\n\r\n" % len(body) + body

    def send(self, message):
        self.send_raw(self.frame(message))

    def read(self, timeout=30):
        deadline = time.time() + timeout
        headers = b""
        while not headers.endswith(b"\r\n\r\n"):
            c = self.proc.stdout.read(1)
            if not c:
                raise EOFError("the server closed its output")
            headers += c
            if time.time() > deadline:
                raise TimeoutError("no message")
        length = 0
        for line in headers.decode("ascii").split("\r\n"):
            if line.lower().startswith("content-length:"):
                length = int(line.split(":", 1)[1])
        return json.loads(self.proc.stdout.read(length).decode("utf-8"))

    def request(self, method, params):
        rid = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": rid, "method": method, "params": params})
        return self.reply(rid)

    def reply(self, rid):
        while True:
            m = self.read()
            if m.get("id") == rid and "method" not in m:
                return m
            self.pending.append(m)

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def publication(self, uri, timeout=30):
        """The next publication of diagnostics for |uri|: its parameters."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for k, m in enumerate(self.pending):
                if m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == uri:
                    del self.pending[k]
                    return m["params"]
            self.pending.append(self.read(timeout))
        raise TimeoutError("no diagnostics for " + uri)

    def diagnostics(self, uri, timeout=30):
        """The next diagnostics published for |uri|."""
        return self.publication(uri, timeout)["diagnostics"]

    def open(self, uri, text, version=1):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "scenario", "version": version, "text": text}})

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.proc.stdin.close()
        status = self.proc.wait(timeout=30)
        self.proc.stdout.close()
        return status
