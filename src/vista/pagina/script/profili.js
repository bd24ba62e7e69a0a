// The profiles along the route, one panel under the other: their layout,
// the level of detail and the scales; the drawing of all panels in turn.

const PANNELLI = [
  { id: 'stazioni', titolo: 'stazioni', unita: 'nome e orario', h: 96 },
  { id: 'eventi', titolo: '', unita: '', h: 70 },
  { id: 'quota', titolo: 'quota', unita: 'm rispetto all\'inizio', h: 100 },
  { id: 'pendenza', titolo: 'pendenza', unita: '‰', h: 100 },
  { id: 'velocita', titolo: 'velocità', unita: 'km/h', h: 120 },
  { id: 'marcia', titolo: 'marcia più veloce', unita: 'ora e orario', h: 120 },
  { id: 'codici', titolo: 'punti codice', unita: 'valore del codice', h: 80 },
  { id: 'aderenza', titolo: 'aderenza', unita: '%', h: 70 },
  { id: 'asse', titolo: '', unita: '', h: 58 },
];
const INTERVALLO = 10;
(function () {
  let y = 8;
  for (const p of PANNELLI) { p.y0 = y; y += p.h + INTERVALLO; }
  PANNELLI.altezza = y - INTERVALLO + 6;
})();
const PANNELLO = {};
for (const p of PANNELLI) PANNELLO[p.id] = p;

// The cells per pixel decide the level: level k groups 2^k cells.
function livelloPer(nome) {
  const cellePerPixel = (vista.m1 - vista.m0) / 50 / larghezzaProfili();
  if (cellePerPixel < 2) return null;
  const livelli = D.livelli[nome];
  const k = Math.min(livelli.length, Math.ceil(Math.log2(cellePerPixel)));
  return livelli[k - 1];
}

// Calls disegna(x0, x1, min, max) for every run or group of cells in view,
// values in display units.
function percorriSerie(nome, disegna) {
  const u = UNITA[nome];
  const c0 = Math.max(0, Math.floor(vista.m0 / 50)), c1 = Math.min(ULTIMA_CON_VALORI, Math.ceil(vista.m1 / 50));
  const livello = livelloPer(nome);
  if (!livello) {
    const s = SERIE[nome];
    for (let k = Math.max(0, dopo(s.da, c0) - 1); k < s.v.length && s.da[k] <= c1; ++k) {
      const v = u(s.v[k]);
      disegna(xDi(s.da[k] * 50), xDi(s.a[k] * 50), v, v);
    }
    return;
  }
  const p = livello.passo;
  for (let j = Math.floor(c0 / p); j * p <= c1 && j < livello.min.length; ++j) {
    const fine = Math.min((j + 1) * p, ULTIMA_CON_VALORI + 1);
    disegna(xDi(j * p * 50), xDi(fine * 50), u(livello.min[j]), u(livello.max[j]));
  }
}

function scalaY(p, basso, alto) {
  const y0 = p.y0 + 6, y1 = p.y0 + p.h - 6;
  return (v) => y1 - (v - basso) / (alto - basso) * (y1 - y0);
}

function scaleSinistra(ctx, p, valori, y, formato) {
  ctx.strokeStyle = '#9a9a9a';
  ctx.lineWidth = 1;
  for (const v of valori) {
    const yy = Math.round(y(v)) + 0.5;
    ctx.beginPath(); ctx.moveTo(SX - 4, yy); ctx.lineTo(SX, yy); ctx.stroke();
    testo(ctx, formato(v), SX - 6, yy, { allinea: 'right', base: 'middle', colore: '#555', font: '10px ' + CARATTERE });
  }
}

function titoloPannello(ctx, p) {
  if (!p.titolo) return;
  testo(ctx, p.titolo, 10, p.y0 + 16, { font: '600 12px ' + CARATTERE });
  if (p.unita) testo(ctx, p.unita, 10, p.y0 + 31, { colore: '#555', font: '11px ' + CARATTERE });
}

function disegnaProfili() {
  const inizio = performance.now();
  const { ctx, w } = prepara(PROFILI, PANNELLI.altezza);
  const larghezza = w - SX - DX;
  ctx.clearRect(0, 0, w, PANNELLI.altezza);
  ctx.save();
  for (const p of PANNELLI) {
    if (p.id === 'asse') continue;
    ctx.fillStyle = '#f7f7f7';
    ctx.fillRect(SX, p.y0, larghezza, p.h);
    titoloPannello(ctx, p);
  }
  const griglia = tacchePrincipali(larghezza);
  ctx.strokeStyle = '#e2e2e2';
  ctx.lineWidth = 1;
  for (const t of griglia.tacche) {
    const x = Math.round(xDi(t.metri)) + 0.5;
    ctx.beginPath(); ctx.moveTo(x, PANNELLO.stazioni.y0); ctx.lineTo(x, PANNELLO.asse.y0); ctx.stroke();
  }
  // Everything along the route is clipped to the drawing area.
  ctx.save();
  ctx.beginPath(); ctx.rect(SX, 0, larghezza, PANNELLI.altezza); ctx.clip();
  disegnaStazioni(ctx, PANNELLO.stazioni);
  disegnaEventi(ctx, PANNELLO.eventi);
  disegnaQuota(ctx, PANNELLO.quota);
  disegnaPendenza(ctx, PANNELLO.pendenza);
  disegnaVelocita(ctx, PANNELLO.velocita);
  disegnaMarcia(ctx, PANNELLO.marcia);
  disegnaCodici(ctx, PANNELLO.codici);
  disegnaAderenza(ctx, PANNELLO.aderenza);
  disegnaCambi(ctx);
  disegnaCursoreProfili(ctx);
  ctx.restore();
  disegnaAsse(ctx, PANNELLO.asse, griglia, larghezza);
  ctx.restore();
  aggiornaIntervallo();
  misure.disegni_profili.push(performance.now() - inizio);
  if (misure.disegni_profili.length > 400) misure.disegni_profili.shift();
}
