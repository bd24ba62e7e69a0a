// The plan drawn: the line, the slow-downs and tunnels along it, stations,
// change points, signals and boards, kilometre posts, names, the pointer and
// the scale.

function percorsoPianta(ctx, l, m0, m1) {
  // The stretch of metres m0 to m1 along level l, ends interpolated.
  const a = puntoAlMetro(m0), b = puntoAlMetro(m1);
  ctx.moveTo(pxU(a.u), pxV(a.v));
  for (let k = dopo(l.m, m0); k < l.m.length && l.m[k] < m1; ++k) ctx.lineTo(pxU(l.u[k]), pxV(l.v[k]));
  ctx.lineTo(pxU(b.u), pxV(b.v));
}

// The line from metre daMetro to aMetro, block by block of those in view;
// each block's stretch begins and ends at the metres it is cut at, so that
// a straight run between two kept points is drawn as far as it goes.
function disegnaTracciato(ctx, l, w, h, daMetro, aMetro) {
  const mu0 = pianta.cu - (w / 2 + 20) / pianta.s, mu1 = pianta.cu + (w / 2 + 20) / pianta.s;
  const mv0 = pianta.cv - (h / 2 + 20) / pianta.s, mv1 = pianta.cv + (h / 2 + 20) / pianta.s;
  ctx.beginPath();
  for (const b of l.blocchi) {
    if (b.u1 < mu0 || b.u0 > mu1 || b.v1 < mv0 || b.v0 > mv1) continue;
    const m0 = Math.max(daMetro, l.m[b.i]), m1 = Math.min(aMetro, l.m[b.j]);
    if (m1 <= m0) continue;
    const a = puntoAlMetro(m0, l), z = puntoAlMetro(m1, l);
    ctx.moveTo(pxU(a.u), pxV(a.v));
    for (let k = b.i; k <= b.j; ++k) if (l.m[k] > m0 && l.m[k] < m1) ctx.lineTo(pxU(l.u[k]), pxV(l.v[k]));
    ctx.lineTo(pxU(z.u), pxV(z.v));
    misure.tracciato.push([m0, m1]);
  }
  ctx.stroke();
}

function disegnaPianta() {
  const inizio = performance.now();
  const { ctx, w, h } = prepara(PIANTA);
  ctx.clearRect(0, 0, w, h);
  ctx.fillStyle = '#fbfbfb';
  ctx.fillRect(0, 0, w, h);
  if (!P) {
    testo(ctx, 'Questo scenario non ha il file della geometria: la pianta non si può disegnare.', 20, 30, { font: '14px ' + CARATTERE });
    return;
  }
  const l = livelloPianta();
  const fine = P.fine_percorso;
  misure.tracciato = [];
  ctx.lineJoin = 'round';
  ctx.lineCap = 'round';
  // Slow-downs as a halo under the line.
  ctx.strokeStyle = COLORE.rallentamento;
  ctx.lineWidth = 11;
  for (const r of RALLENTAMENTI) { ctx.beginPath(); percorsoPianta(ctx, l, r.inizio * 50, r.fine * 50 + 50); ctx.stroke(); }
  // The line, dashed beyond the route's end.
  ctx.strokeStyle = COLORE.tracciato;
  ctx.lineWidth = 3;
  disegnaTracciato(ctx, l, w, h, 0, fine);
  ctx.lineWidth = 2;
  ctx.setLineDash([6, 5]);
  disegnaTracciato(ctx, l, w, h, fine, P.ultimo);
  ctx.setLineDash([]);
  // Tunnels.
  ctx.strokeStyle = COLORE.galleria;
  ctx.lineWidth = 6;
  ctx.lineCap = 'butt';
  for (const g of GALLERIE) {
    if (g.da * 50 > P.ultimo) continue;
    ctx.beginPath(); percorsoPianta(ctx, l, g.da * 50, Math.min(P.ultimo, g.a * 50)); ctx.stroke();
  }
  ctx.lineCap = 'round';
  const occupate = [];
  const intervalli = intervalliVisibili(l, w, h);
  // Signals and boards stand every few hundred metres: drawn once a pixel
  // is at most 40 m, so that the line stays readable from afar.
  const vicino = pianta.s >= 1 / 40;
  if (vicino) disegnaPuntiPianta(ctx, w, h, intervalli);
  disegnaCambiPianta(ctx, w, h, occupate);
  disegnaStazioniPianta(ctx, w, h, intervalli);
  disegnaNomiPianta(ctx, w, h, occupate, intervalli);
  disegnaCippi(ctx, w, h, occupate, intervalli);
  disegnaCursorePianta(ctx);
  disegnaScalaPianta(ctx, w, h, vicino);
  misure.disegni_pianta.push(performance.now() - inizio);
  if (misure.disegni_pianta.length > 400) misure.disegni_pianta.shift();
}

function inPianta(x, y, w, h, margine) { return x >= -margine && x <= w + margine && y >= -margine && y <= h + margine; }

function disegnaStazioniPianta(ctx, w, h, intervalli) {
  for (const s of STAZIONI) {
    if (s.posizione < 0 || s.posizione > P.ultimo || !visibile(intervalli, s.posizione)) continue;
    const q = puntoAlMetro(s.posizione);
    const x = pxU(q.u), y = pxV(q.v);
    if (!inPianta(x, y, w, h, 10)) continue;
    ctx.beginPath(); ctx.arc(x, y, s.fermata ? 5 : 4, 0, 2 * Math.PI);
    ctx.fillStyle = COLORE[s.fermata ? 'fermata' : 'senza_fermata'];
    ctx.fill();
    ctx.strokeStyle = '#ffffff'; ctx.lineWidth = 1.5; ctx.stroke();
  }
}

function disegnaCambiPianta(ctx, w, h, occupate) {
  for (const c of CAMBI) {
    if (c.metri > P.ultimo) continue;
    const q = puntoAlMetro(c.metri);
    const x = pxU(q.u), y = pxV(q.v);
    if (!inPianta(x, y, w, h, 10)) continue;
    ctx.save();
    ctx.translate(x, y);
    ctx.rotate(Math.PI / 4);
    ctx.fillStyle = '#ffffff';
    ctx.strokeStyle = COLORE.cambio;
    ctx.lineWidth = 2.5;
    ctx.fillRect(-6, -6, 12, 12);
    ctx.strokeRect(-6, -6, 12, 12);
    ctx.restore();
    occupate.push({ x0: x - 9, x1: x + 9, y0: y - 9, y1: y + 9, cambio: c });
  }
}

function disegnaPuntiPianta(ctx, w, h, intervalli) {
  const simboli = [
    [SEGNALI, COLORE.segnale, null, (p, x, y) => { p.moveTo(x + 2.6, y); p.arc(x, y, 2.6, 0, 2 * Math.PI); }],
    [INDICATORI, COLORE.indicatore, null, (p, x, y) => p.rect(x - 3, y - 3, 6, 6)],
    [CARTELLI, COLORE.cartello, '#333', (p, x, y) => {
      p.moveTo(x, y - 5); p.lineTo(x + 5, y); p.lineTo(x, y + 5); p.lineTo(x - 5, y); p.closePath();
    }],
  ];
  for (const [celle, colore, bordo, forma] of simboli) {
    // Symbols closer than 8 pixels to the last one drawn give way.
    let ux = -1e9, uy = -1e9;
    const percorso = new Path2D();
    for (const [a, z] of intervalli) {
      for (let k = dopo(celle, a / 50 - 1); k < celle.length && celle[k] * 50 <= z; ++k) {
        const m = celle[k] * 50 + 25;
        if (m > P.ultimo) continue;
        const q = puntoAlMetro(m);
        const x = pxU(q.u), y = pxV(q.v);
        if (!inPianta(x, y, w, h, 6)) continue;
        if (Math.abs(x - ux) < 8 && Math.abs(y - uy) < 8) continue;
        ux = x; uy = y;
        forma(percorso, x, y);
      }
    }
    ctx.fillStyle = colore;
    ctx.fill(percorso);
    if (bordo) { ctx.strokeStyle = bordo; ctx.lineWidth = 1; ctx.stroke(percorso); }
  }
}

// Kilometre posts every round number of kilometres that leaves room.
function disegnaCippi(ctx, w, h, occupate, intervalli) {
  const passo = Math.max(100, passoTondo(80 / pianta.s));
  const elenco = [];
  for (const [a, z] of intervalli) elenco.push(...tacche(stato.asse, a, Math.min(z, P.fine_percorso), passo));
  ctx.font = '10px ' + CARATTERE;
  for (const t of elenco) {
    const q = puntoAlMetro(t.metri);
    const x = pxU(q.u), y = pxV(q.v);
    if (!inPianta(x, y, w, h, 4)) continue;
    const lunghezza = Math.hypot(q.du, q.dv) || 1;
    const nx = q.dv / lunghezza, ny = q.du / lunghezza;  // the normal on the screen (v grows upwards)
    ctx.strokeStyle = COLORE.cippo;
    ctx.lineWidth = 2;
    ctx.beginPath(); ctx.moveTo(x - nx * 6, y - ny * 6); ctx.lineTo(x + nx * 6, y + ny * 6); ctx.stroke();
    const e = etichettaTacca(t.valore, passo);
    const lw = ctx.measureText(e).width;
    for (const lato of [1, -1]) {
      const cx = x + nx * 14 * lato, cy = y + ny * 14 * lato;
      const box = { x0: cx - lw / 2 - 2, x1: cx + lw / 2 + 2, y0: cy - 7, y1: cy + 6 };
      if (!libero(box, occupate)) continue;
      occupate.push(box);
      testo(ctx, e, cx, cy + 3.5, { allinea: 'center', colore: COLORE.cippo, font: '10px ' + CARATTERE, alone: true });
      break;
    }
  }
}

function disegnaNomiPianta(ctx, w, h, occupate, intervalli) {
  stato.nomiPianta = [];
  // The points of the stations are obstacles too.
  for (const s of STAZIONI) {
    if (s.posizione < 0 || s.posizione > P.ultimo || !visibile(intervalli, s.posizione)) continue;
    const q = puntoAlMetro(s.posizione);
    const x = pxU(q.u), y = pxV(q.v);
    if (inPianta(x, y, w, h, 10)) occupate.push({ x0: x - 5, x1: x + 5, y0: y - 5, y1: y + 5 });
  }
  const etichette = [{ metri: 0, testo: 'inizio', estremo: true }, { metri: P.fine_percorso, testo: 'fine', estremo: true }];
  for (const c of CAMBI) etichette.push({ metri: c.metri, testo: 'km ' + testoKm(c.prima) + ' → ' + testoKm(c.dopo), cambio: true });
  for (const s of PER_RANGO) etichette.push({ metri: s.posizione, testo: s.nome, stazione: s });
  for (const e of etichette) {
    if (e.metri < 0 || e.metri > P.ultimo || !visibile(intervalli, e.metri)) continue;
    const q = puntoAlMetro(e.metri);
    const x = pxU(q.u), y = pxV(q.v);
    if (!inPianta(x, y, w, h, 0)) continue;
    const font = e.estremo ? '600 12px ' + CARATTERE : e.cambio ? '600 11px ' + CARATTERE :
      (e.stazione.fermata ? '600 ' : '') + '11px ' + CARATTERE;
    ctx.font = font;
    const lw = ctx.measureText(e.testo).width, lh = 12;
    const candidati = e.estremo
      ? (e.metri === 0 ? [[-10, 4, 'right'], [0, -12, 'center'], [0, 22, 'center'], [10, 4, 'left']]
        : [[10, 4, 'left'], [0, -12, 'center'], [0, 22, 'center'], [-10, 4, 'right']])
      : [[8, -8, 'left'], [8, 16, 'left'], [-8, -8, 'right'], [-8, 16, 'right'], [0, -12, 'center'], [0, 22, 'center'],
        [14, -22, 'left'], [-14, -22, 'right'], [14, 30, 'left'], [-14, 30, 'right']];
    for (const [dx, dy, allinea] of candidati) {
      const x0 = allinea === 'left' ? x + dx : allinea === 'right' ? x + dx - lw : x - lw / 2;
      const box = { x0: x0 - 2, x1: x0 + lw + 2, y0: y + dy - lh + 1, y1: y + dy + 3 };
      if (box.x0 < 2 || box.x1 > w - 2 || box.y0 < 2 || box.y1 > h - 2 || !libero(box, occupate)) continue;
      occupate.push(box);
      if (Math.abs(dy) > 16 || Math.abs(dx) > 10) {
        ctx.strokeStyle = '#9a9a9a'; ctx.lineWidth = 1;
        ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(allinea === 'left' ? box.x0 : allinea === 'right' ? box.x1 : x, dy < 0 ? box.y1 : box.y0); ctx.stroke();
      }
      testo(ctx, e.testo, allinea === 'left' ? x + dx : allinea === 'right' ? x + dx : x, y + dy,
        { allinea, font, alone: true, colore: e.cambio ? '#1d5c52' : e.estremo || e.stazione.fermata ? '#1a1a1a' : '#4d4d4d' });
      if (e.stazione) stato.nomiPianta.push(e.stazione.nome);
      break;
    }
  }
}

function disegnaCursorePianta(ctx) {
  for (const [cella, fisso] of [[stato.indicata && stato.indicata.cella, false], [stato.fissata, true]]) {
    if (cella === null || cella === undefined) continue;
    const m = Math.min(P.ultimo, cella * 50 + 25);
    const q = puntoAlMetro(m);
    const x = pxU(q.u), y = pxV(q.v);
    ctx.strokeStyle = COLORE.cursore;
    ctx.lineWidth = fisso ? 3 : 2;
    ctx.setLineDash(fisso ? [] : [4, 3]);
    ctx.beginPath(); ctx.arc(x, y, 10, 0, 2 * Math.PI); ctx.stroke();
    ctx.setLineDash([]);
    ctx.beginPath(); ctx.moveTo(x - 16, y); ctx.lineTo(x - 11, y); ctx.moveTo(x + 11, y); ctx.lineTo(x + 16, y);
    ctx.moveTo(x, y - 16); ctx.lineTo(x, y - 11); ctx.moveTo(x, y + 11); ctx.lineTo(x, y + 16); ctx.stroke();
  }
}

function disegnaScalaPianta(ctx, w, h, vicino) {
  const metri = passoTondo(120 / pianta.s);
  const lunghezza = metri * pianta.s;
  const y = h - 16;
  const nota = vicino ? '' : 'ingrandire per vedere segnali, indicatori e cartelli';
  ctx.font = '11px ' + CARATTERE;
  const larghezzaNota = nota ? ctx.measureText(nota).width + 24 : 0;
  ctx.fillStyle = 'rgba(255,255,255,0.88)';
  ctx.fillRect(10, y - 16, lunghezza + 80 + larghezzaNota, 26);
  ctx.strokeStyle = '#333';
  ctx.lineWidth = 3;
  ctx.beginPath(); ctx.moveTo(20, y); ctx.lineTo(20 + lunghezza, y); ctx.stroke();
  testo(ctx, metri >= 1000 ? numero(metri / 1000, 0) + ' km' : metri + ' m', 28 + lunghezza, y + 4, { font: '11px ' + CARATTERE });
  if (nota) testo(ctx, nota, 90 + lunghezza, y + 4, { font: 'italic 11px ' + CARATTERE, colore: '#555' });
  // The heading of the file's +y axis, along which the route starts: the
  // plan is turned so that its start and end lie level.
  const angolo = P.angolo;
  // The file's (0, 1) turned by -angolo is (sin, cos) on the plan; the
  // screen's y runs down.
  const ax = Math.sin(angolo), ay = Math.cos(angolo);
  misure.freccia = [ax, -ay];
  const scritta = 'asse +y del file';
  const lw = ctx.measureText(scritta).width;
  const x0 = w - lw - 70, y0 = 10;
  ctx.fillStyle = 'rgba(255,255,255,0.88)';
  ctx.fillRect(x0, y0, lw + 60, 40);
  const cx = x0 + 22, cy = y0 + 20;
  ctx.strokeStyle = '#333'; ctx.lineWidth = 2;
  ctx.beginPath(); ctx.moveTo(cx - ax * 12, cy + ay * 12); ctx.lineTo(cx + ax * 12, cy - ay * 12); ctx.stroke();
  // The arrow's head.
  const hx = cx + ax * 12, hy = cy - ay * 12;
  const bx = -ax, by = ay;  // back along the arrow
  ctx.beginPath();
  ctx.moveTo(hx, hy);
  ctx.lineTo(hx + bx * 7 - by * 4, hy + by * 7 + bx * 4);
  ctx.lineTo(hx + bx * 7 + by * 4, hy + by * 7 - bx * 4);
  ctx.closePath(); ctx.fillStyle = '#333'; ctx.fill();
  testo(ctx, scritta, cx + 22, cy + 4, { font: '11px ' + CARATTERE, colore: '#333' });
}
