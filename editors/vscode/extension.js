// Starts `scenario-tool lsp` for the descriptions and documents of a
// scenario or run folder.
const vscode = require("vscode");
const { LanguageClient } = require("vscode-languageclient/node");

let client;

function activate(context) {
  const programma = vscode.workspace.getConfiguration("scenario").get("percorso") || "scenario-tool";
  const server = { command: programma, args: ["lsp"] };
  client = new LanguageClient(
    "scenario",
    "Descrizioni degli scenari",
    { run: server, debug: server },
    {
      documentSelector: [
        { scheme: "file", language: "scenario-descrizione" },
        { scheme: "file", language: "scenario-documento" },
      ],
    },
  );
  context.subscriptions.push({ dispose: () => client && client.stop() });
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
