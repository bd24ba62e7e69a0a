// The fastest run: its table cells and its lines in the profiles.

// The fastest run of the train (scenario-tool corsa): speed and time every
// CORSA.passo metres from CORSA.inizio; null without two timed stations.
const CORSA = D.corsa && D.corsa.v ? D.corsa : null;
const TEMPI_CORSA = {};
if (D.corsa) for (const s of D.corsa.stazioni) TEMPI_CORSA[s.riga] = s;

// The arrival, departure and slack cells of a station row of the table.
function celleCorsa(riga) {
  const s = TEMPI_CORSA[riga];
  if (!s) return '<td></td><td></td>';
  const tempi = [s.arrivo !== null && s.marcia !== null ? ora(Math.round(s.arrivo)) : '',
    s.partenza !== null && s.partenza !== s.arrivo ? ora(Math.round(s.partenza)) : ''].filter((t) => t).join(' – ');
  const margine = s.margine === null ? '' :
    `<span class="${s.margine < 0 ? 'negativo' : ''}">${numero(s.margine, 0)} s (${numero(s.percento, 1)} %)</span>`;
  return `<td>${tempi}</td><td class="numero">${margine}</td>`;
}

// Calls disegna(x, min, max) per pixel column for the samples in view.
function percorriCorsa(valori, disegna) {
  const passo = CORSA.passo;
  const k0 = Math.max(0, Math.floor((vista.m0 - CORSA.inizio) / passo));
  const k1 = Math.min(valori.length - 1, Math.ceil((vista.m1 - CORSA.inizio) / passo));
  let colonna = null, min = 0, max = 0;
  for (let k = k0; k <= k1; ++k) {
    const x = xDi(CORSA.inizio + k * passo), c = Math.round(x);
    if (c !== colonna) {
      if (colonna !== null) disegna(colonna, min, max);
      colonna = c; min = max = valori[k];
    } else {
      min = Math.min(min, valori[k]); max = Math.max(max, valori[k]);
    }
  }
  if (colonna !== null) disegna(colonna, min, max);
}

function lineaCorsa(ctx, valori, y, colore) {
  if (!CORSA || !valori) return;
  ctx.strokeStyle = colore;
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  let primo = true;
  percorriCorsa(valori, (x, min, max) => {
    if (primo) { ctx.moveTo(x, y(min)); primo = false; } else ctx.lineTo(x, y(min));
    if (min !== max) ctx.lineTo(x, y(max));
  });
  ctx.stroke();
}

// Time against distance: the run (with its stops) and each station's time.
function disegnaMarcia(ctx, p) {
  if (!D.corsa) {
    testo(ctx, 'meno di due stazioni con orario: nessuna marcia', SX + 8, p.y0 + p.h / 2, { colore: '#555' });
    p.scala = null;
    return;
  }
  if (!CORSA) {
    testo(ctx, D.corsa.problema, SX + 8, p.y0 + p.h / 2, { colore: '#555' });
    p.scala = null;
    return;
  }
  const t0 = CORSA.t0;
  let alto = CORSA.t[CORSA.t.length - 1] / 10;
  for (const s of CORSA.stazioni) alto = Math.max(alto, s.orario - t0);
  alto = Math.max(60, alto);
  const y = scalaY(p, 0, alto);
  lineaCorsa(ctx, CORSA.t, (t) => y(t / 10), COLORE.corsa);
  for (const s of CORSA.stazioni) {
    if (s.posizione < vista.m0 || s.posizione > vista.m1) continue;
    const x = xDi(s.posizione), yy = y(s.orario - t0);
    ctx.fillStyle = COLORE.orario;
    ctx.beginPath(); ctx.moveTo(x, yy - 5); ctx.lineTo(x + 5, yy); ctx.lineTo(x, yy + 5); ctx.lineTo(x - 5, yy); ctx.closePath(); ctx.fill();
    if (s.margine !== null)
      testo(ctx, (s.margine >= 0 ? '+' : '') + numero(s.margine, 0) + ' s', x + 7, yy + 4,
        { font: '600 11px ' + CARATTERE, colore: s.margine < 0 ? '#b00020' : '#3d1f38', alone: true });
  }
  if (CORSA.problema) testo(ctx, CORSA.problema, SX + 8, p.y0 + 14, { colore: '#b00020', alone: true });
  const passo = passoTondo(alto / 4 / 60) * 60;
  const valori = [];
  for (let v = 0; v <= alto; v += passo) valori.push(v);
  p.scala = { valori, y, formato: (v) => oraBreve(Math.round((t0 + v) % 86400)) };
}
