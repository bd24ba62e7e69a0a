// The panels of values along the route: elevation, gradient, line speed with
// the slow-downs, code points, adhesion; the change points and the pointer
// through all of them.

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
