'use strict';
// The page scenario-tool writes (SCENARIO_TOOL: the program, as the test run
// gives it): its data have the shape the script reads, the ticks the script
// picks out are those the data bring, and the joined script is one program.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { carica } = require('./carica_per_prova.js');

const STRUMENTO = process.env.SCENARIO_TOOL;

function pagina() {
  const cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'vista_js_'));
  try {
    const sorgenti = path.join(cartella, 'sorgenti'), compilato = path.join(cartella, 'compilato');
    execFileSync(STRUMENTO, ['nuovo', sorgenti], { stdio: 'ignore' });
    execFileSync(STRUMENTO, ['build', sorgenti, '-o', compilato], { stdio: 'ignore' });
    const file = execFileSync(STRUMENTO, ['view', compilato], { encoding: 'utf8' }).trim();
    return fs.readFileSync(file, 'utf8');
  } finally {
    fs.rmSync(cartella, { recursive: true, force: true });
  }
}

test('the page of a new scenario', { skip: !STRUMENTO && 'SCENARIO_TOOL not given' }, () => {
  const html = pagina();
  const dati = JSON.parse(html.match(/<script id="dati" type="application\/json">([^]*?)<\/script>/)[1]);
  const K = carica(['dati', 'testi', 'chilometri'], dati, ['problemiDeiDati', 'taccheDiLinea', 'passoTondo']);
  assert.deepStrictEqual(K.problemiDeiDati(dati), []);
  for (const t of dati.km.tacche) {
    assert.deepStrictEqual(K.taccheDiLinea(-1, dati.celle * 50 + 1, t.passo).map((x) => x.metri), t.metri);
    assert.strictEqual(K.passoTondo(t.passo), t.passo);
  }
  const script = html.match(/<script>\n([^]*?)<\/script>/)[1];
  assert.doesNotThrow(() => new Function(script));
  assert.ok(!script.includes('/*PARTI*/'));
});
