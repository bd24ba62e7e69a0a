'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { carica, datiMinimi } = require('./carica_per_prova.js');

const NOMI = ['passoTondo', 'taccheDiLinea', 'taccheDistanza', 'tacche', 'kmDellaCella', 'kmNelTratto', 'TRATTI'];

function conTacche(tacche) {
  const d = datiMinimi();
  d.km.tacche = tacche;
  return carica(['dati', 'testi', 'chilometri'], d, NOMI);
}

test('the round step is the smallest of the data that is large enough', () => {
  const K = conTacche([]);
  for (const [minimo, passo] of [[0.01, 0.1], [0.25, 0.5], [1, 1], [1.2, 2], [50, 50], [51, 100], [1e9, 100]])
    assert.strictEqual(K.passoTondo(minimo), passo, String(minimo));
});

test('the ticks of the line come from the data, in its order, within the window', () => {
  // A stretch counting down lists its ticks from the higher metres.
  const K = conTacche([{ passo: 100, metri: [0, 100, 400, 300, 200], valori: [0, 100, 4600, 4700, 4800] }]);
  const metri = (elenco) => elenco.map((t) => t.metri);
  assert.deepStrictEqual(metri(K.taccheDiLinea(0, 1000, 100)), [0, 100, 400, 300, 200]);
  assert.deepStrictEqual(metri(K.taccheDiLinea(150, 350, 100)), [300, 200]);
  assert.deepStrictEqual(metri(K.taccheDiLinea(200, 200, 100)), [200]);
  assert.deepStrictEqual(K.taccheDiLinea(150, 350, 100).map((t) => t.valore), [4700, 4800]);
  assert.deepStrictEqual(K.taccheDiLinea(0, 1000, 50), [], 'a step the data does not hold');
  assert.deepStrictEqual(K.tacche('linea', 150, 350, 100), K.taccheDiLinea(150, 350, 100));
});

test('the ticks of the distance are the multiples of the step in the window', () => {
  const K = conTacche([]);
  assert.deepStrictEqual(K.taccheDistanza(-120.5, 260, 100).map((t) => [t.metri, t.valore]),
    [[-100, -100], [0, 0], [100, 100], [200, 200]]);
  assert.deepStrictEqual(K.tacche('distanza', 1, 99, 100), []);
});

test('the kilometre of a cell is the one the data brings, the ends held at the first and last cell', () => {
  const K = conTacche([]);
  assert.strictEqual(K.kmDellaCella(3), 4850);
  assert.strictEqual(K.kmDellaCella(-1), 0);
  assert.strictEqual(K.kmDellaCella(9), 4850);
  assert.strictEqual(K.kmNelTratto(K.TRATTI[1], 150), 4850);
  assert.strictEqual(K.kmNelTratto(K.TRATTI[0], 60), 60);
});
