// The axis of kilometres under the profiles, and the stretch in view in words.

function tacchePrincipali(larghezza) {
  const metriPerPixel = (vista.m1 - vista.m0) / larghezza;
  const passo = Math.max(50, passoTondo(metriPerPixel * 80));
  return { passo, tacche: tacche(stato.asse, vista.m0, vista.m1, passo) };
}

function disegnaAsse(ctx, p, griglia, larghezza) {
  for (const q of PANNELLI) if (q.scala) scaleSinistra(ctx, q, q.scala.valori, q.scala.y, q.scala.formato);
  etichetteCorsie(ctx, PANNELLO.eventi);
  const y0 = p.y0;
  ctx.strokeStyle = '#666';
  ctx.lineWidth = 1;
  ctx.beginPath(); ctx.moveTo(SX, y0 + 0.5); ctx.lineTo(SX + larghezza, y0 + 0.5); ctx.stroke();
  const principale = stato.asse === 'linea' ? 'progressiva di linea, km' : 'distanza dall\'inizio, km';
  const seconda = stato.asse === 'linea' ? 'distanza dall\'inizio, km' : 'progressiva di linea, km';
  testo(ctx, principale, 10, y0 + 16, { font: '600 11px ' + CARATTERE });
  testo(ctx, seconda, 10, y0 + 44, { font: '11px ' + CARATTERE, colore: '#555' });
  // The change points first: the ticks give way to them.
  const occupate = [];
  ctx.font = '600 11px ' + CARATTERE;
  for (const c of CAMBI) {
    if (c.metri < vista.m0 || c.metri > vista.m1) continue;
    const x = xDi(c.metri);
    const t = testoKm(c.prima) + ' | ' + testoKm(c.dopo);
    const lw = ctx.measureText(t).width;
    const box = { x0: x - lw / 2 - 4, x1: x + lw / 2 + 4, y0: y0 + 18, y1: y0 + 32 };
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    ctx.strokeStyle = COLORE.cambio;
    ctx.lineWidth = 1.5;
    ctx.strokeRect(box.x0 + 0.5, box.y0 + 0.5, box.x1 - box.x0 - 1, box.y1 - box.y0 - 1);
    testo(ctx, t, x, y0 + 29, { allinea: 'center', font: '600 11px ' + CARATTERE, colore: '#1d5c52' });
    occupate.push(box);
  }
  // Main ticks and labels.
  ctx.font = '11px ' + CARATTERE;
  for (const t of griglia.tacche) {
    const x = xDi(t.metri);
    if (x < SX - 1 || x > SX + larghezza + 1) continue;
    ctx.strokeStyle = '#666';
    ctx.beginPath(); ctx.moveTo(Math.round(x) + 0.5, y0); ctx.lineTo(Math.round(x) + 0.5, y0 + 5); ctx.stroke();
    const e = etichettaTacca(t.valore, griglia.passo);
    const lw = ctx.measureText(e).width;
    const box = { x0: x - lw / 2 - 3, x1: x + lw / 2 + 3, y0: y0 + 6, y1: y0 + 18 };
    if (!libero(box, occupate)) continue;
    occupate.push(box);
    testo(ctx, e, x, y0 + 16, { allinea: 'center' });
  }
  // The other axis, smaller, below.
  const altre = tacche(stato.asse === 'linea' ? 'distanza' : 'linea', vista.m0, vista.m1, griglia.passo);
  const sotto = [];
  for (const t of altre) {
    const x = xDi(t.metri);
    if (x < SX - 1 || x > SX + larghezza + 1) continue;
    const e = etichettaTacca(t.valore, griglia.passo);
    const lw = ctx.measureText(e).width;
    const box = { x0: x - lw / 2 - 3, x1: x + lw / 2 + 3, y0: y0 + 34, y1: y0 + 48 };
    if (!libero(box, sotto)) continue;
    sotto.push(box);
    ctx.strokeStyle = '#aaa';
    ctx.beginPath(); ctx.moveTo(Math.round(x) + 0.5, y0 + 33); ctx.lineTo(Math.round(x) + 0.5, y0 + 36); ctx.stroke();
    testo(ctx, e, x, y0 + 46, { allinea: 'center', colore: '#666', font: '10px ' + CARATTERE });
  }
}

// The line kilometres in view, one stretch per kilometre rule: the
// kilometres of the first and last metre each rule shows.
function kmVisibili(a, b) {
  const pezzi = [];
  for (const t of TRATTI) {
    const da = Math.max(t.da, a), fino = Math.min(t.a, b);
    if (fino <= da) continue;
    pezzi.push('km ' + testoKm(kmNelTratto(t, da)) + '–' + testoKm(kmNelTratto(t, fino)));
  }
  return pezzi.length ? pezzi.join(', ') : 'km ' + testoKm(kmDellaCella(Math.floor(a / 50))) + '–' + testoKm(kmDellaCella(Math.floor(b / 50)));
}

function aggiornaIntervallo() {
  const a = Math.max(0, vista.m0), b = Math.min(FINE_CELLE, vista.m1);
  document.getElementById('intervallo').textContent =
    'Visibile: progressiva ' + kmVisibili(a, b) +
    ' · distanza dall\'inizio da ' + testoKm(a) + ' a ' + testoKm(b) + ' km (' + numero((b - a) / 1000, 1) + ' km)';
}
