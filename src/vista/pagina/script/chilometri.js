// Line kilometres and round steps, as the data brings them computed: the
// kilometre of every cell and station, the ticks of the line kilometres for
// every round step, the round steps themselves.

const TRATTI = D.km.tratti.map((t) => ({ da: t[0], a: t[1], decrescente: t[2] === 1, riferimento: t[3], riga: t[4] }));
const CAMBI = D.km.cambi.map((c) => ({ metri: c[0], prima: c[1], dopo: c[2], riga: c[3] }));

// The line kilometre at the start of cell i.
function kmDellaCella(i) { return D.km.celle[Math.max(0, Math.min(D.km.celle.length - 1, i))]; }

// The kilometre of metre m under the rule of the stretch t that holds it.
function kmNelTratto(t, m) { return t.decrescente ? t.riferimento - m : m; }

// The smallest round step of the data that is at least |minimo|.
function passoTondo(minimo) {
  for (const p of D.passi) if (p >= minimo) return p;
  return D.passi[D.passi.length - 1];
}

// The ticks of the line kilometres per step, and the order of their metres,
// made when a step is first asked for.
const TACCHE_DI_LINEA = new Map(D.km.tacche.map((t) => [t.passo, t]));
const METRI_IN_ORDINE = new Map();
function metriInOrdine(t) {
  let ordine = METRI_IN_ORDINE.get(t.passo);
  if (!ordine) {
    ordine = Int32Array.from(t.metri.keys()).sort((x, y) => t.metri[x] - t.metri[y] || x - y);
    METRI_IN_ORDINE.set(t.passo, ordine);
  }
  return ordine;
}

// The ticks of the line kilometres between metres m0 and m1, |passo| metres
// of line apart, in the order of the data: {metri, valore}.
function taccheDiLinea(m0, m1, passo) {
  const t = TACCHE_DI_LINEA.get(passo);
  if (!t) return [];
  const ordine = metriInOrdine(t);
  let a = 0, b = ordine.length;
  while (a < b) {
    const k = (a + b) >> 1;
    if (t.metri[ordine[k]] < m0) a = k + 1; else b = k;
  }
  const scelte = [];
  for (let k = a; k < ordine.length && t.metri[ordine[k]] <= m1; ++k) scelte.push(ordine[k]);
  scelte.sort((x, y) => x - y);
  return scelte.map((i) => ({ metri: t.metri[i], valore: t.valori[i] }));
}

// The ticks of the distance from the start between metres m0 and m1.
function taccheDistanza(m0, m1, passo) {
  const out = [];
  for (let k = Math.ceil(m0 / passo); k <= Math.floor(m1 / passo); ++k) out.push({ metri: k * passo, valore: k * passo });
  return out;
}

// The ticks of the axis |nome| ('linea' or 'distanza').
function tacche(nome, m0, m1, passo) {
  return nome === 'linea' ? taccheDiLinea(m0, m1, passo) : taccheDistanza(m0, m1, passo);
}

function etichettaTacca(valore, passo) {
  const decimali = passo >= 1000 ? 0 : passo >= 100 ? 1 : passo >= 10 ? 2 : 3;
  return numero(valore / 1000, decimali);
}
