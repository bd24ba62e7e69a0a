// Input: pointer, wheel, keys and buttons on the two views.

let richiesto = false;
function richiedi() {
  if (richiesto) return;
  richiesto = true;
  requestAnimationFrame(() => {
    richiesto = false;
    rileggiMisure();
    disegnaProfili();
    disegnaPianta();
  });
}

function cellaDelProfilo(x) {
  const m = metroDi(x);
  if (m < 0 || m >= FINE_CELLE) return null;
  return Math.floor(m / 50);
}

function interazione(canvas, gestore) {
  let trascina = null;
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    trascina = { x: e.clientX, y: e.clientY, mosso: false, stato: gestore.inizio() };
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointermove', (e) => {
    const r = canvas.getBoundingClientRect();
    if (trascina) {
      const dx = e.clientX - trascina.x, dy = e.clientY - trascina.y;
      if (Math.abs(dx) + Math.abs(dy) > 3) trascina.mosso = true;
      if (trascina.mosso) {
        canvas.classList.add('trascina');
        gestore.trascina(trascina.stato, dx, dy);
        richiedi();
        return;
      }
    }
    gestore.indica(e.clientX - r.left, e.clientY - r.top, e.clientX, e.clientY);
  });
  canvas.addEventListener('pointerup', (e) => {
    canvas.classList.remove('trascina');
    const r = canvas.getBoundingClientRect();
    if (trascina && !trascina.mosso) gestore.clic(e.clientX - r.left, e.clientY - r.top);
    trascina = null;
  });
  canvas.addEventListener('pointerleave', () => {
    if (trascina) return;
    stato.indicata = null;
    nascondiScheda();
    richiedi();
  });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const r = canvas.getBoundingClientRect();
    const scala = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? 400 : 1;
    gestore.rotella(e.clientX - r.left, e.clientY - r.top, e.deltaX * scala, e.deltaY * scala, e.ctrlKey, e.shiftKey);
    richiedi();
  }, { passive: false });
  canvas.addEventListener('keydown', (e) => {
    if (gestore.tasto(e.key)) { e.preventDefault(); richiedi(); }
  });
  canvas.addEventListener('focus', () => { stato.ultimaVistaAttiva = canvas === PIANTA ? 'pianta' : 'profili'; });
}

interazione(PROFILI, {
  inizio: () => ({ m0: vista.m0, m1: vista.m1 }),
  trascina: (s, dx) => {
    const d = -dx * (s.m1 - s.m0) / larghezzaProfili();
    vista.m0 = s.m0 + d; vista.m1 = s.m1 + d;
    limitaVista();
  },
  indica: (x, y, cx, cy) => {
    stato.ultimaVistaAttiva = 'profili';
    const cella = x >= SX && x <= SX + larghezzaProfili() ? cellaDelProfilo(x) : null;
    if (cella === null) { stato.indicata = null; nascondiScheda(); richiedi(); return; }
    stato.indicata = { cella, fonte: 'profili' };
    if (stato.fissata === null) mostraScheda(cella, cx, cy, false);
    richiedi();
  },
  clic: (x) => {
    const cella = x >= SX ? cellaDelProfilo(x) : null;
    if (cella === null || cella === stato.fissata) { libera(); return; }
    fissa(cella, false);
    centraPianta(cella * 50 + 25);
  },
  rotella: (x, y, dx, dy, ctrl, shift) => {
    if (shift || Math.abs(dx) > Math.abs(dy)) { spostaProfili(shift ? dy : dx); return; }
    zoomProfili(Math.exp(dy * (ctrl ? 0.01 : 0.0015)), Math.max(SX, x));
  },
  tasto: (k) => {
    if (k === 'ArrowLeft') spostaProfili(-larghezzaProfili() * 0.1);
    else if (k === 'ArrowRight') spostaProfili(larghezzaProfili() * 0.1);
    else if (k === '+' || k === '=') zoomProfili(1 / 1.5);
    else if (k === '-' || k === '_') zoomProfili(1.5);
    else if (k === '0' || k === 'Home') { vista.m0 = 0; vista.m1 = fineIniziale(); limitaVista(); }
    else if (k === 'Escape') libera();
    else return false;
    return true;
  },
});

if (P) interazione(PIANTA, {
  inizio: () => ({ cu: pianta.cu, cv: pianta.cv }),
  trascina: (s, dx, dy) => { pianta.cu = s.cu - dx / pianta.s; pianta.cv = s.cv + dy / pianta.s; limitaPianta(); },
  indica: (x, y, cx, cy) => {
    stato.ultimaVistaAttiva = 'pianta';
    const m = metroVicino(x, y, 24);
    if (m === null) { stato.indicata = null; nascondiScheda(); richiedi(); return; }
    const cella = Math.min(NUMERO_CELLE - 1, Math.floor(m / 50));
    stato.indicata = { cella, fonte: 'pianta' };
    if (stato.fissata === null) mostraScheda(cella, cx, cy, false);
    richiedi();
  },
  clic: (x, y) => {
    const m = metroVicino(x, y, 24);
    if (m === null) { libera(); return; }
    const cella = Math.min(NUMERO_CELLE - 1, Math.floor(m / 50));
    if (cella === stato.fissata) { libera(); return; }
    fissa(cella, false);
    centraProfili(cella * 50 + 25);
  },
  rotella: (x, y, dx, dy, ctrl) => zoomPianta(Math.exp(-dy * (ctrl ? 0.01 : 0.0015)), x, y),
  tasto: (k) => {
    const passo = 60 / pianta.s;
    if (k === 'ArrowLeft') pianta.cu -= passo;
    else if (k === 'ArrowRight') pianta.cu += passo;
    else if (k === 'ArrowUp') pianta.cv += passo;
    else if (k === 'ArrowDown') pianta.cv -= passo;
    else if (k === '+' || k === '=') zoomPianta(1.5);
    else if (k === '-' || k === '_') zoomPianta(1 / 1.5);
    else if (k === '0' || k === 'Home') adattaPianta();
    else if (k === 'Escape') libera();
    else return false;
    limitaPianta();
    return true;
  },
});

document.getElementById('tutto').addEventListener('click', () => {
  vista.m0 = 0; vista.m1 = fineIniziale(); limitaVista(); adattaPianta(); richiedi();
});
document.getElementById('piu').addEventListener('click', () => {
  if (stato.ultimaVistaAttiva === 'pianta' && P) zoomPianta(1.5); else zoomProfili(1 / 1.5);
  richiedi();
});
document.getElementById('meno').addEventListener('click', () => {
  if (stato.ultimaVistaAttiva === 'pianta' && P) zoomPianta(1 / 1.5); else zoomProfili(1.5);
  richiedi();
});
for (const r of document.querySelectorAll('input[name="asse"]'))
  r.addEventListener('change', () => { stato.asse = r.value; richiedi(); });
document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') libera();
});
window.addEventListener('resize', () => { rileggiMisure(); richiedi(); });
