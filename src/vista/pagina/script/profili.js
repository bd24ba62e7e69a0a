// The profiles along the route, one panel under the other.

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

function disegnaStazioni(ctx, p) {
  const yBarra = p.y0 + p.h - 24, hBarra = 9;
  const visibili = STAZIONI.filter((s) => s.fine >= vista.m0 && s.inizio <= vista.m1);
  for (const s of visibili) {
    const colore = COLORE[s.fermata ? 'fermata' : 'senza_fermata'];
    const x0 = xDi(s.inizio), x1 = xDi(s.fine);
    ctx.globalAlpha = 0.55;
    ctx.fillStyle = colore;
    ctx.fillRect(x0, yBarra, Math.max(2, x1 - x0), hBarra);
    ctx.globalAlpha = 1;
    const x = Math.round(xDi(s.posizione)) + 0.5;
    ctx.strokeStyle = colore;
    ctx.lineWidth = 2;
    ctx.beginPath(); ctx.moveTo(x, yBarra - 5); ctx.lineTo(x, yBarra + hBarra + 4); ctx.stroke();
  }
  // The stop markers under the bars.
  ctx.fillStyle = COLORE.fermata;
  for (let k = dopo(FERMATE, vista.m0 / 50 - 1); k < FERMATE.length && FERMATE[k] * 50 <= vista.m1; ++k) {
    const x = xDi(FERMATE[k] * 50 + 25);
    ctx.beginPath(); ctx.moveTo(x - 4, p.y0 + p.h - 9); ctx.lineTo(x + 4, p.y0 + p.h - 9); ctx.lineTo(x, p.y0 + p.h - 3); ctx.closePath(); ctx.fill();
  }
  // Names in up to four rows above the bars, the more important first.
  const righe = [[], [], [], []];
  const altezzaRiga = 15;
  stato.nomiProfilo = [];
  ctx.font = '11px ' + CARATTERE;
  for (const s of PER_RANGO) {
    if (s.posizione < vista.m0 || s.posizione > vista.m1) continue;
    const t = s.nome + (s.orario ? '  ' + oraBreve(s.orario) : '');
    const larghezza = ctx.measureText(t).width + 4;
    const x = xDi(s.posizione);
    let posto = null;
    // A label in row r hangs on a leader line through the rows below it:
    // that line must not cross a name there, and later names keep off it.
    const asta = { x0: x - 2, x1: x + 2, y0: -1e9, y1: 1e9 };
    for (let r = 0; r < righe.length && !posto; ++r) {
      if (r > 0 && !libero(asta, righe[r - 1])) break;
      const y = yBarra - 8 - r * altezzaRiga;
      // To the right of the station, or to its left; at the edges of the
      // view the name slides inwards, its leader line still on the station.
      const destra = SX + larghezzaProfili();
      const a = Math.max(SX, Math.min(x - 2, destra - larghezza));
      const z = Math.min(destra, Math.max(x + 2, SX + larghezza));
      for (const box of [{ x0: a, x1: a + larghezza }, { x0: z - larghezza, x1: z }]) {
        const b = { x0: box.x0, x1: box.x1, y0: -1e9, y1: 1e9 };
        if (libero(b, righe[r])) { posto = { b, y, r }; righe[r].push(b); break; }
      }
    }
    if (!posto) continue;
    for (let r = 0; r < posto.r; ++r) righe[r].push(asta);
    ctx.strokeStyle = '#b5b5b5';
    ctx.lineWidth = 1;
    ctx.beginPath(); ctx.moveTo(Math.round(x) + 0.5, posto.y + 2); ctx.lineTo(Math.round(x) + 0.5, yBarra - 5); ctx.stroke();
    testo(ctx, t, posto.b.x0 + 2, posto.y, { colore: s.fermata ? '#1a1a1a' : '#4d4d4d', alone: true });
    stato.nomiProfilo.push(s.nome);
  }
}

function inVista(celle, margine) {
  const a = dopo(celle, vista.m0 / 50 - 1 - margine), b = dopo(celle, vista.m1 / 50 + margine);
  return [a, b];
}

function disegnaEventi(ctx, p) {
  const lane = { segnali: p.y0 + 2, rallentamenti: p.y0 + 20, gallerie: p.y0 + 38, bordo: p.y0 + 52 };
  // Signals: a mast with its lamp, all in one path.
  ctx.strokeStyle = COLORE.segnale;
  ctx.fillStyle = COLORE.segnale;
  ctx.lineWidth = 1.5;
  let ultimoX = -1e9;
  const [a, b] = inVista(SEGNALI, 1);
  const aste = new Path2D(), luci = new Path2D();
  for (let k = a; k < b; ++k) {
    const x = xDi(SEGNALI[k] * 50 + 25);
    if (x - ultimoX < 2) continue;
    ultimoX = x;
    aste.moveTo(x, lane.segnali + 15); aste.lineTo(x, lane.segnali + 5);
    luci.moveTo(x + 3, lane.segnali + 4); luci.arc(x, lane.segnali + 4, 3, 0, 2 * Math.PI);
  }
  ctx.stroke(aste);
  ctx.fill(luci);
  // Slow-downs: the stretch, the warning point and the distance boards.
  for (const r of RALLENTAMENTI) {
    const primo = r.avviso >= 0 ? Math.min(r.avviso, ...r.tabelle.concat([r.avviso])) : r.inizio;
    if ((r.fine + 1) * 50 < vista.m0 || primo * 50 > vista.m1) continue;
    const x0 = xDi(r.inizio * 50), x1 = xDi(r.fine * 50 + 50);
    ctx.fillStyle = COLORE.rallentamento;
    ctx.fillRect(x0, lane.rallentamenti + 3, Math.max(3, x1 - x0), 10);
    testo(ctx, r.velocita + ' km/h', Math.max(x1, x0 + 3) + 4, lane.rallentamenti + 12, { font: '600 11px ' + CARATTERE, colore: '#8a5a00', alone: true });
    if (r.avviso >= 0) {
      const xa = xDi(r.avviso * 50 + 25);
      ctx.strokeStyle = COLORE.rallentamento;
      ctx.lineWidth = 1.5;
      ctx.setLineDash([3, 3]);
      ctx.beginPath(); ctx.moveTo(xa + 5, lane.rallentamenti + 8); ctx.lineTo(x0, lane.rallentamenti + 8); ctx.stroke();
      ctx.setLineDash([]);
      ctx.beginPath(); ctx.moveTo(xa - 5, lane.rallentamenti + 14); ctx.lineTo(xa + 5, lane.rallentamenti + 14); ctx.lineTo(xa, lane.rallentamenti + 3); ctx.closePath();
      ctx.fillStyle = '#ffffff'; ctx.fill(); ctx.stroke();
      for (const t of r.tabelle) {
        const xt = xDi(t * 50 + 25);
        ctx.fillStyle = COLORE.rallentamento;
        ctx.fillRect(xt - 1, lane.rallentamenti + 5, 2, 9);
      }
    }
  }
  // Tunnels.
  ctx.fillStyle = COLORE.galleria;
  for (const g of GALLERIE) {
    if (g.a * 50 < vista.m0 || g.da * 50 > vista.m1) continue;
    const x0 = xDi(g.da * 50), x1 = xDi(g.a * 50);
    ctx.fillRect(x0, lane.gallerie + 1, Math.max(1.5, x1 - x0), 9);
  }
  // Speed boards (squares) and signboards (diamonds).
  ctx.fillStyle = COLORE.indicatore;
  ultimoX = -1e9;
  let [c, d] = inVista(INDICATORI, 1);
  for (let k = c; k < d; ++k) {
    const x = xDi(INDICATORI[k] * 50 + 25);
    if (x - ultimoX < 2) continue;
    ultimoX = x;
    ctx.fillRect(x - 3.5, lane.bordo + 3, 7, 7);
  }
  ultimoX = -1e9;
  [c, d] = inVista(CARTELLI, 1);
  const rombi = new Path2D();
  for (let k = c; k < d; ++k) {
    const x = xDi(CARTELLI[k] * 50 + 25);
    if (x - ultimoX < 2) continue;
    ultimoX = x;
    const y = lane.bordo + 6.5;
    rombi.moveTo(x, y - 5.5); rombi.lineTo(x + 5.5, y); rombi.lineTo(x, y + 5.5); rombi.lineTo(x - 5.5, y); rombi.closePath();
  }
  ctx.fillStyle = COLORE.cartello;
  ctx.fill(rombi);
  ctx.strokeStyle = '#333';
  ctx.lineWidth = 1;
  ctx.stroke(rombi);
}

function etichetteCorsie(ctx, p) {
  const voci = [['segnali', p.y0 + 14], ['rallentamenti', p.y0 + 32], ['gallerie', p.y0 + 47], ['indicatori, cartelli', p.y0 + 63]];
  for (const [t, y] of voci) testo(ctx, t, 10, y, { font: '11px ' + CARATTERE, colore: '#333' });
}

function disegnaQuota(ctx, p) {
  // The scale follows what is in view, so that small rises show when zoomed in.
  let min = Infinity, max = -Infinity;
  const punti = [];
  const livello = livelloPer('quota');
  const c0 = Math.max(0, Math.floor(vista.m0 / 50)), c1 = Math.min(ULTIMA_CON_VALORI + 1, Math.ceil(vista.m1 / 50) + 1);
  if (!livello) {
    for (let i = c0; i <= c1; ++i) {
      const v = D.quota[i] / 100;
      punti.push([xDi(i * 50), v, v]);
    }
  } else {
    const passo = livello.passo;
    for (let j = Math.floor(c0 / passo); j * passo <= c1 && j < livello.min.length; ++j)
      punti.push([xDi((j + 0.5) * passo * 50), livello.min[j] / 100, livello.max[j] / 100]);
  }
  for (const q of punti) { min = Math.min(min, q[1]); max = Math.max(max, q[2]); }
  if (!(min <= max)) return;
  const passo = passoTondo(Math.max(1, (max - min) / 3));
  const basso = Math.floor(min / passo) * passo, alto = Math.max(basso + passo, Math.ceil(max / passo) * passo);
  const y = scalaY(p, basso, alto);
  ctx.beginPath();
  ctx.moveTo(punti[0][0], y(basso));
  for (const q of punti) ctx.lineTo(q[0], y(q[2]));
  ctx.lineTo(punti[punti.length - 1][0], y(basso));
  ctx.closePath();
  ctx.globalAlpha = 0.28;
  ctx.fillStyle = COLORE.quota;
  ctx.fill();
  ctx.globalAlpha = 1;
  ctx.strokeStyle = COLORE.quota;
  ctx.lineWidth = 1.8;
  ctx.beginPath();
  punti.forEach((q, k) => (k ? ctx.lineTo(q[0], y(q[2])) : ctx.moveTo(q[0], y(q[2]))));
  ctx.stroke();
  if (livello) {
    ctx.beginPath();
    punti.forEach((q, k) => (k ? ctx.lineTo(q[0], y(q[1])) : ctx.moveTo(q[0], y(q[1]))));
    ctx.stroke();
  }
  const valori = [];
  for (let v = basso; v <= alto + passo / 2; v += passo) valori.push(v);
  p.scala = { valori, y, formato: (v) => numero(v, passo < 1 ? 1 : 0) };
}

function disegnaPendenza(ctx, p) {
  const m = Math.max(5, Math.ceil(Math.max(Math.abs(ESTREMI.pendenza[0]), Math.abs(ESTREMI.pendenza[1])) / 5) * 5);
  const y = scalaY(p, -m, m);
  ctx.strokeStyle = '#a0a0a0';
  ctx.lineWidth = 1;
  ctx.beginPath(); ctx.moveTo(SX, Math.round(y(0)) + 0.5); ctx.lineTo(SX + larghezzaProfili(), Math.round(y(0)) + 0.5); ctx.stroke();
  ctx.fillStyle = COLORE.pendenza;
  percorriSerie('pendenza', (x0, x1, min, max) => {
    const alto = Math.max(0, max), basso = Math.min(0, min);
    if (alto === 0 && basso === 0) return;
    ctx.fillRect(x0, y(alto), Math.max(0.8, x1 - x0), Math.max(1, y(basso) - y(alto)));
  });
  testo(ctx, 'salita ↑', SX + 6, p.y0 + 14, { colore: '#555', font: '10px ' + CARATTERE, alone: true });
  testo(ctx, 'discesa ↓', SX + 6, p.y0 + p.h - 6, { colore: '#555', font: '10px ' + CARATTERE, alone: true });
  p.scala = { valori: [-m, -m / 2, 0, m / 2, m], y, formato: (v) => (v > 0 ? '+' : '') + numero(v, 0) };
}

function linea(ctx, nome, y, colore) {
  ctx.strokeStyle = colore;
  ctx.lineWidth = 2;
  ctx.beginPath();
  let primo = true;
  percorriSerie(nome, (x0, x1, min, max) => {
    if (primo) { ctx.moveTo(x0, y(max)); primo = false; } else ctx.lineTo(x0, y(max));
    if (min !== max) { ctx.lineTo(x0, y(min)); ctx.lineTo(x0, y(max)); }
    ctx.lineTo(x1, y(max));
  });
  ctx.stroke();
}

function disegnaVelocita(ctx, p) {
  const alto = Math.max(50, Math.ceil(ESTREMI.velocita[1] / 50) * 50);
  const y = scalaY(p, 0, alto);
  // Slow-downs under the line speed: their speed over their length, the
  // drop shaded, the warning point as a triangle.
  for (const r of RALLENTAMENTI) {
    const primo = r.avviso >= 0 ? r.avviso : r.inizio;
    if ((r.fine + 1) * 50 < vista.m0 || primo * 50 > vista.m1) continue;
    const x0 = xDi(r.inizio * 50), x1 = Math.max(x0 + 3, xDi(r.fine * 50 + 50));
    const linea = UNITA.velocita(valoreSerie(SERIE.velocita, r.inizio) || 0);
    ctx.globalAlpha = 0.3;
    ctx.fillStyle = COLORE.rallentamento;
    ctx.fillRect(x0, y(Math.max(linea, r.velocita)), x1 - x0, y(r.velocita) - y(Math.max(linea, r.velocita)));
    ctx.globalAlpha = 1;
    ctx.strokeStyle = COLORE.rallentamento;
    ctx.lineWidth = 3.5;
    ctx.beginPath(); ctx.moveTo(x0, y(r.velocita)); ctx.lineTo(x1, y(r.velocita)); ctx.stroke();
    if (r.avviso >= 0) {
      const xa = xDi(r.avviso * 50 + 25), ya = y(r.velocita);
      ctx.lineWidth = 1.5;
      ctx.setLineDash([3, 3]);
      ctx.beginPath(); ctx.moveTo(xa, ya); ctx.lineTo(x0, ya); ctx.stroke();
      ctx.setLineDash([]);
      ctx.beginPath(); ctx.moveTo(xa - 5, ya + 5); ctx.lineTo(xa + 5, ya + 5); ctx.lineTo(xa, ya - 6); ctx.closePath();
      ctx.fillStyle = '#ffffff'; ctx.fill(); ctx.stroke();
    }
    testo(ctx, r.velocita + ' km/h', x1 + 4, y(r.velocita) + 4, { font: '600 11px ' + CARATTERE, colore: '#8a5a00', alone: true });
  }
  linea(ctx, 'velocita', y, COLORE.velocita);
  lineaCorsa(ctx, CORSA ? CORSA.v : null, (v) => y(v / 10), COLORE.corsa);
  const passo = alto > 200 ? 100 : 50;
  const valori = [];
  for (let v = 0; v <= alto; v += passo) valori.push(v);
  p.scala = { valori, y, formato: (v) => String(v) };
}

function disegnaCodici(ctx, p) {
  const alto = Math.max(50, Math.ceil(CODICE_MASSIMO / 50) * 50);
  const y = scalaY(p, 0, alto * 1.12);  // room above the highest code for its value
  if (RIPETIZIONE[1] > RIPETIZIONE[0]) {
    const x0 = xDi(RIPETIZIONE[0]), x1 = xDi(RIPETIZIONE[1]);
    ctx.fillStyle = COLORE.ripetizione;
    ctx.fillRect(x0, p.y0, x1 - x0, p.h);
  }
  const [a, b] = inVista(CODICI, 1);
  let ultimoX = -1e9, ultimoValore = null, ultimaEtichetta = -1e9;
  const punti = new Path2D(), etichette = [];
  for (let k = a; k < b; ++k) {
    const e = EVENTO(CODICI[k]);
    const valore = e[1] === 12 ? e[2] : 0;
    const x = xDi(CODICI[k] * 50 + 25);
    if (x - ultimoX < 1.5 && valore === ultimoValore) continue;
    // The value above the point where the points leave room for it.
    if (x - ultimoX >= 12 && x - ultimaEtichetta >= 26) { etichette.push([String(valore), x, y(valore) - 6]); ultimaEtichetta = x; }
    ultimoX = x; ultimoValore = valore;
    punti.moveTo(x + 3.2, y(valore)); punti.arc(x, y(valore), 3.2, 0, 2 * Math.PI);
  }
  ctx.fillStyle = COLORE.codice;
  ctx.fill(punti);
  for (const [t, x, yy] of etichette) testo(ctx, t, x, yy, { allinea: 'center', font: '10px ' + CARATTERE, colore: '#333', alone: true });
  const valori = [];
  for (let v = 0; v <= alto; v += alto > 200 ? 100 : 50) valori.push(v);
  p.scala = { valori, y, formato: (v) => String(v) };
}

function disegnaAderenza(ctx, p) {
  const basso = Math.floor(ESTREMI.aderenza[0] / 5) * 5, alto = Math.max(basso + 5, Math.ceil(ESTREMI.aderenza[1] / 5) * 5);
  const y = scalaY(p, basso, alto);
  linea(ctx, 'aderenza', y, COLORE.aderenza);
  p.scala = { valori: [basso, alto], y, formato: (v) => String(v) };
}

function disegnaCambi(ctx) {
  ctx.strokeStyle = COLORE.cambio;
  ctx.lineWidth = 2;
  ctx.setLineDash([5, 4]);
  for (const c of CAMBI) {
    if (c.metri < vista.m0 || c.metri > vista.m1) continue;
    const x = Math.round(xDi(c.metri)) + 0.5;
    ctx.beginPath(); ctx.moveTo(x, PANNELLO.stazioni.y0); ctx.lineTo(x, PANNELLO.asse.y0 + 4); ctx.stroke();
  }
  ctx.setLineDash([]);
}

function disegnaCursoreProfili(ctx) {
  for (const [cella, fisso] of [[stato.indicata && stato.indicata.cella, false], [stato.fissata, true]]) {
    if (cella === null || cella === undefined) continue;
    const x0 = xDi(cella * 50), x1 = xDi(cella * 50 + 50);
    if (x1 - x0 >= 3) {
      ctx.globalAlpha = 0.18;
      ctx.fillStyle = COLORE.cursore;
      ctx.fillRect(x0, PANNELLO.stazioni.y0, x1 - x0, PANNELLO.asse.y0 - PANNELLO.stazioni.y0);
      ctx.globalAlpha = 1;
    }
    const x = Math.round((x0 + x1) / 2) + 0.5;
    ctx.strokeStyle = COLORE.cursore;
    ctx.lineWidth = fisso ? 2 : 1.5;
    ctx.setLineDash(fisso ? [] : [4, 3]);
    ctx.beginPath(); ctx.moveTo(x, PANNELLO.stazioni.y0); ctx.lineTo(x, PANNELLO.asse.y0 + 6); ctx.stroke();
    ctx.setLineDash([]);
  }
}
