'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { carica, documentoFinto, datiMinimi } = require('./carica_per_prova.js');

test('data of the shape the script reads are taken as they are', () => {
  const d = datiMinimi();
  const { D, problemiDeiDati, NUMERO_CELLE, FINE_CELLE, COLORE } =
    carica(['dati'], d, ['D', 'problemiDeiDati', 'NUMERO_CELLE', 'FINE_CELLE', 'COLORE']);
  assert.deepStrictEqual(problemiDeiDati(D), []);
  assert.strictEqual(NUMERO_CELLE, 4);
  assert.strictEqual(FINE_CELLE, 200);
  assert.strictEqual(COLORE.tracciato, '#7f7f7f');
});

test('data of another shape stop the script and say so on the page', () => {
  const guasti = [
    ['versione', (d) => { d.versione = 1; }, 'versione 1 invece di 2'],
    ['a kilometre rule of four values', (d) => { d.km.tratti[1].pop(); }, 'km.tratti: righe di 5 valori attese'],
    ['an event without its meaning', (d) => { d.eventi = [[3, 1, 0, 0, 0, 0, 0, 0]]; }, 'eventi: righe di 9 valori attese'],
    ['a run of two values', (d) => { d.serie.pendenza = [[0, 2]]; }, 'serie.pendenza: righe di 3 valori attese'],
    ['a kilometre short of the cells', (d) => { d.km.celle.pop(); }, 'km.celle: 4 valori attesi'],
    ['an elevation short', (d) => { d.quota.pop(); }, 'quota: 3 valori attesi'],
    ['ticks without all their values', (d) => { d.km.tacche[0].valori.pop(); }, 'km.tacche (passo 50).valori: 4 valori attesi'],
  ];
  for (const [nome, guasta, atteso] of guasti) {
    const d = datiMinimi();
    guasta(d);
    const documento = documentoFinto(d);
    assert.throws(() => carica(['dati'], d, ['D'], documento), (e) => e.message.includes(atteso), nome);
    assert.strictEqual(documento.aggiunti.length, 1, nome);
    assert.strictEqual(documento.aggiunti[0].id, 'dati-illeggibili', nome);
    assert.ok(documento.aggiunti[0].textContent.includes(atteso), nome + ': ' + documento.aggiunti[0].textContent);
  }
});
