// The grammar on the descriptions of a scenario folder, with the editor's
// own TextMate engine: every header, keyword, number and quoted text gets
// its scope, every comment line is a comment.
//   node test/grammatica_test.js SCENARIO_DIR
const fs = require("fs");
const path = require("path");
const vsctm = require("vscode-textmate");
const oniguruma = require("vscode-oniguruma");

const wasm = fs.readFileSync(require.resolve("vscode-oniguruma/release/onig.wasm")).buffer;
const onig = oniguruma.loadWASM(wasm).then(() => ({
  createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
  createOnigString: (s) => new oniguruma.OnigString(s),
}));
const registry = new vsctm.Registry({
  onigLib: onig,
  loadGrammar: async () =>
    vsctm.parseRawGrammar(
      fs.readFileSync(path.join(__dirname, "..", "syntaxes", "descrizione.tmLanguage.json"), "utf8"),
      "descrizione.tmLanguage.json",
    ),
});

/// The scope of the token of |line| that begins at |text|'s first place.
function scopeAt(tokens, line, text) {
  const at = line.indexOf(text);
  const t = tokens.find((k) => k.startIndex <= at && at < k.endIndex);
  return t ? t.scopes[t.scopes.length - 1] : "";
}

async function main() {
  const dir = process.argv[2];
  const grammar = await registry.loadGrammar("source.scenario-descrizione");
  let passed = 0;
  let failed = 0;
  const expect = (ok, what) => {
    if (ok) passed++;
    else {
      failed++;
      if (failed <= 20) console.log("FAIL " + what);
    }
  };
  for (const name of ["linea.txt", "treno.txt"]) {
    const lines = fs.readFileSync(path.join(dir, name), "utf8").split("\n");
    let state = vsctm.INITIAL;
    lines.forEach((line, n) => {
      const r = grammar.tokenizeLine(line, state);
      state = r.ruleStack;
      const where = `${name}:${n + 1}: ${line}`;
      const trimmed = line.trim();
      if (trimmed === "") return;
      if (/^\[[^\],]*\]$/.test(trimmed)) {
        expect(scopeAt(r.tokens, line, "[") === "entity.name.section.scenario", "header " + where);
        return;
      }
      const keyword = trimmed.split(",")[0].trim();
      if (keyword.includes("-")) {
        expect(scopeAt(r.tokens, line, keyword) === "comment.line.scenario", "comment " + where);
        return;
      }
      expect(scopeAt(r.tokens, line, keyword) === "keyword.other.record.scenario", "keyword " + where);
      const fields = line.split(",").slice(1);
      let from = line.indexOf(",");
      for (const f of fields) {
        const at = line.indexOf(f, from);
        from = at + f.length;
        if (!/^\s*([-+]?\d+(?:\.\d+)?\s*)+$/.test(f)) continue;  // a text field
        for (const m of f.matchAll(/(?<![^\s])[-+]?\d+(?:\.\d+)?(?![^\s])/g)) {
          const t = r.tokens.find((k) => k.startIndex <= at + m.index && at + m.index < k.endIndex);
          expect(t && t.scopes.includes("constant.numeric.scenario"), `number ${m[0]} of ${where}`);
        }
      }
      const quoted = line.indexOf('"');
      if (quoted >= 0) expect(scopeAt(r.tokens, line.slice(0), '"') === "string.quoted.double.scenario", "quoted " + where);
    });
  }
  console.log(`grammar: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
