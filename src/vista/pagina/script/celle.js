// The cells: events, the runs of values along the route, stations and
// slow-downs, as the parts that draw read them.

const indiceEvento = new Int32Array(NUMERO_CELLE).fill(-1);
D.eventi.forEach((e, k) => { if (e[0] < NUMERO_CELLE) indiceEvento[e[0]] = k; });
function celleDi(...eventi) {
  const out = [];
  for (const e of D.eventi) if (eventi.includes(e[1])) out.push(e[0]);
  return Int32Array.from(out);
}
const SEGNALI = celleDi(1), INDICATORI = celleDi(6), CARTELLI = celleDi(14), CODICI = celleDi(12, 13),
  FERMATE = celleDi(10);
const EVENTO = (i) => (indiceEvento[i] >= 0 ? D.eventi[indiceEvento[i]] : null);

function serie(nome) {
  const t = D.serie[nome];
  return { da: Int32Array.from(t, (x) => x[0]), a: Int32Array.from(t, (x) => x[1]), v: Int32Array.from(t, (x) => x[2]) };
}
const SERIE = { galleria: serie('galleria'), velocita: serie('velocita'), pendenza: serie('pendenza'), aderenza: serie('aderenza') };
function valoreSerie(s, cella) {
  const k = dopo(s.da, cella) - 1;
  return k >= 0 && cella < s.a[k] ? s.v[k] : null;
}
const GALLERIE = [];
for (let k = 0; k < SERIE.galleria.v.length; ++k)
  if (SERIE.galleria.v[k] !== 0) GALLERIE.push({ da: SERIE.galleria.da[k], a: SERIE.galleria.a[k], tipo: SERIE.galleria.v[k] });

// Display units: line speed in km/h, gradient in per mille, adhesion as stored.
const UNITA = {
  velocita: (v) => v * 5,
  pendenza: (v) => v - 100,
  aderenza: (v) => v,
  quota: (v) => v / 100,
};

const STAZIONI = D.stazioni.slice().sort((a, b) => a.posizione - b.posizione);
const PER_RANGO = D.stazioni.slice().sort((a, b) => a.rango - b.rango);
const RALLENTAMENTI = D.rallentamenti;
const RIPETIZIONE = D.impostazioni.ripetizione;

function estremi(nome) {
  const s = SERIE[nome];
  let min = Infinity, max = -Infinity;
  for (let k = 0; k < s.v.length; ++k) {
    const v = UNITA[nome](s.v[k]);
    if (v < min) min = v;
    if (v > max) max = v;
  }
  return min <= max ? [min, max] : [0, 0];
}
const ESTREMI = { velocita: estremi('velocita'), pendenza: estremi('pendenza'), aderenza: estremi('aderenza') };
const CODICE_MASSIMO = CODICI.reduce((m, i) => Math.max(m, EVENTO(i)[1] === 12 ? EVENTO(i)[2] : 0), 0);
