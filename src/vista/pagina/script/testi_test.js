'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { carica } = require('./carica_per_prova.js');

const T = carica(['testi'], null, ['plurale', 'testoKm', 'ora', 'oraBreve', 'esc', 'dopo', 'numero']);

test('kilometres as the train sheet writes them, with a true minus', () => {
  for (const [metri, testo] of [[0, '0.000'], [5, '0.005'], [1850, '1.850'], [194850.4, '194.850'], [-600, '−0.600'],
    [1000000, '1000.000']])
    assert.strictEqual(T.testoKm(metri), testo, String(metri));
});

test('times of the day, the short form without seconds when they are 0', () => {
  assert.strictEqual(T.ora(3661), '01:01:01');
  assert.strictEqual(T.ora(0), '00:00:00');
  assert.strictEqual(T.oraBreve(8 * 3600), '08:00');
  assert.strictEqual(T.oraBreve(8 * 3600 + 5), '08:00:05');
});

test('texts put in the page cannot open an element', () => {
  assert.strictEqual(T.esc('<b a="1">&</b>'), '&lt;b a=&quot;1&quot;&gt;&amp;&lt;/b&gt;');
  assert.strictEqual(T.esc(12), '12');
});

test('the first index past a value in a sorted array', () => {
  const a = [1, 3, 3, 5];
  for (const [x, i] of [[0, 0], [1, 1], [3, 3], [4, 3], [5, 4], [9, 4]]) assert.strictEqual(T.dopo(a, x), i, String(x));
  assert.strictEqual(T.dopo([], 1), 0);
});

test('numbers with a true minus and nouns in the form their number takes', () => {
  assert.strictEqual(T.numero(-12.34, 1), '−12.3');
  assert.strictEqual(T.numero(7, 2), '7.00');
  assert.strictEqual(T.plurale(1, 'cella', 'celle'), '1 cella');
  assert.strictEqual(T.plurale(0, 'cella', 'celle'), '0 celle');
});
