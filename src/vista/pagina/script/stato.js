// What the page shows: the canvases, the stretch of the route in view, the
// indicated and the pinned cell, and the figures the browser test reads.

const PROFILI = document.getElementById('profili');
const PIANTA = document.getElementById('pianta');
const SCHEDA = document.getElementById('scheda');
const SX = 168, DX = 18;  // the profiles' margins: names and scales on the left

function fineIniziale() {
  let ultimoEvento = 0;
  for (const e of D.eventi) if (e[1] !== 0 && e[1] !== 11) ultimoEvento = Math.max(ultimoEvento, e[0] * 50 + 50);
  return Math.min(FINE_CELLE, Math.max(D.lunghezza, ultimoEvento + 250, 1000));
}
const vista = { m0: 0, m1: fineIniziale() };
const MINIMO_VISTO = 400;
const misure = { prima_pittura_ms: null, disegni_profili: [], disegni_pianta: [], tracciato: [] };

// What the reader chose and points at, and the names the last drawing
// placed: what the parts change for one another, in one place.
const stato = {
  asse: 'linea',  // the main axis: 'linea' or 'distanza'
  ultimaVistaAttiva: 'profili',
  indicata: null,  // {cella, fonte}
  fissata: null,  // cella
  nomiProfilo: [],
  nomiPianta: [],
};

function limitaVista() {
  let span = Math.max(MINIMO_VISTO, Math.min(vista.m1 - vista.m0, FINE_CELLE * 1.1));
  let m0 = vista.m0;
  m0 = Math.max(m0, -span * 0.05);
  m0 = Math.min(m0, FINE_CELLE + span * 0.05 - span);
  vista.m0 = m0;
  vista.m1 = m0 + span;
}

// The canvases' sizes, read once per drawing: reading them from the
// document for every point would cost more than the drawing.
const misura = { profili: 0, piantaW: 0, piantaH: 0 };
function rileggiMisure() {
  misura.profili = PROFILI.clientWidth - SX - DX;
  misura.piantaW = PIANTA.clientWidth;
  misura.piantaH = PIANTA.clientHeight;
}
function larghezzaProfili() { return misura.profili; }
function xDi(m) { return SX + (m - vista.m0) * misura.profili / (vista.m1 - vista.m0); }
function metroDi(x) { return vista.m0 + (x - SX) * (vista.m1 - vista.m0) / misura.profili; }

function zoomProfili(fattore, xCentro) {
  const mc = metroDi(xCentro === undefined ? SX + larghezzaProfili() / 2 : xCentro);
  vista.m0 = mc - (mc - vista.m0) * fattore;
  vista.m1 = mc + (vista.m1 - mc) * fattore;
  if (vista.m1 - vista.m0 < MINIMO_VISTO) {
    const t = (mc - vista.m0) / (vista.m1 - vista.m0);
    vista.m0 = mc - t * MINIMO_VISTO;
    vista.m1 = vista.m0 + MINIMO_VISTO;
  }
  limitaVista();
  richiedi();
}
function spostaProfili(dx) {
  const d = dx * (vista.m1 - vista.m0) / larghezzaProfili();
  vista.m0 += d;
  vista.m1 += d;
  limitaVista();
  richiedi();
}
function centraProfili(m) {
  const span = vista.m1 - vista.m0;
  if (m >= vista.m0 + span * 0.05 && m <= vista.m1 - span * 0.05) return;
  vista.m0 = m - span / 2;
  vista.m1 = m + span / 2;
  limitaVista();
}
