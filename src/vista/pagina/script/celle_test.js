'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { carica, datiMinimi } = require('./carica_per_prova.js');

const NOMI = ['SEGNALI', 'CODICI', 'FERMATE', 'EVENTO', 'SERIE', 'valoreSerie', 'GALLERIE', 'ESTREMI', 'CODICE_MASSIMO',
  'STAZIONI', 'PER_RANGO'];

// Six cells: a signal, a code point of 75, one without code, a stop; a
// tunnel over cells 2 and 3; speed 20 then 16 (100 and 80 km/h), gradient
// +4 then -2 per mille.
function dati() {
  const d = datiMinimi();
  d.celle = 6;
  d.ultima_con_valori = 3;
  d.km.celle = [0, 50, 100, 150, 200, 250];
  d.quota = [0, 20, 40, 30, 20];
  d.eventi = [[0, 1, 0, 0, 0, 0, 0, 0, 'segnale'], [1, 12, 75, 0, 0, 0, 0, 0, 'codice'],
    [3, 13, 0, 0, 0, 0, 0, 0, 'senza codice'], [4, 10, 2, 0, 0, 0, 0, 0, 'fermata'], [9, 1, 0, 0, 0, 0, 0, 0, 'oltre']];
  d.serie = { galleria: [[0, 2, 0], [2, 4, 3]], velocita: [[0, 2, 20], [2, 4, 16]],
    pendenza: [[0, 1, 104], [1, 4, 98]], aderenza: [[0, 4, 30]] };
  d.stazioni = [{ posizione: 200, rango: 0, nome: 'B' }, { posizione: 0, rango: 1, nome: 'A' }];
  return d;
}

test('the events are read by their place in a row: cell, event, data, meaning', () => {
  const C = carica(['dati', 'testi', 'chilometri', 'celle'], dati(), NOMI);
  assert.deepStrictEqual(Array.from(C.SEGNALI), [0, 9]);
  assert.deepStrictEqual(Array.from(C.CODICI), [1, 3]);
  assert.deepStrictEqual(Array.from(C.FERMATE), [4]);
  assert.strictEqual(C.EVENTO(1)[2], 75);
  assert.strictEqual(C.EVENTO(4)[8], 'fermata');
  assert.strictEqual(C.EVENTO(2), null);
  assert.strictEqual(C.EVENTO(9), null, 'a cell past the last is not looked up');
  assert.strictEqual(C.CODICE_MASSIMO, 75);
});

test('the runs: a value per cell, tunnels, and the extremes in the units shown', () => {
  const C = carica(['dati', 'testi', 'chilometri', 'celle'], dati(), NOMI);
  assert.strictEqual(C.valoreSerie(C.SERIE.velocita, 0), 20);
  assert.strictEqual(C.valoreSerie(C.SERIE.velocita, 3), 16);
  assert.strictEqual(C.valoreSerie(C.SERIE.velocita, 4), null);
  assert.deepStrictEqual(C.GALLERIE, [{ da: 2, a: 4, tipo: 3 }]);
  assert.deepStrictEqual(C.ESTREMI.velocita, [80, 100]);
  assert.deepStrictEqual(C.ESTREMI.pendenza, [-2, 4]);
  assert.deepStrictEqual(C.ESTREMI.aderenza, [30, 30]);
});

test('the stations along the route and in the order their names give way', () => {
  const C = carica(['dati', 'testi', 'chilometri', 'celle'], dati(), NOMI);
  assert.deepStrictEqual(C.STAZIONI.map((s) => s.nome), ['A', 'B']);
  assert.deepStrictEqual(C.PER_RANGO.map((s) => s.nome), ['B', 'A']);
});
