// The panels of marks along the route: stations with their names, signals,
// slow-downs, tunnels and boards.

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
