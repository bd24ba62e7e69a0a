// The plan, the route seen from above: its levels of detail, where a metre
// falls on the canvas, the metre under the pointer, pan and zoom.

const P = D.pianta;
const pianta = { cu: 0, cv: 0, s: 1 };  // centre in metres, pixels per metre

// A level of the plan in metres, with blocks of points and their bounds, so
// that only what is in view is drawn.
function livelloDellaPianta(l) {
  const n = l.m.length;
  const m = Int32Array.from(l.m), u = new Float64Array(n), v = new Float64Array(n);
  for (let i = 0; i < n; ++i) { u[i] = l.u[i] / 100; v[i] = l.v[i] / 100; }
  const blocchi = [];
  for (let i = 0; i < n - 1; i += 128) {
    const j = Math.min(n - 1, i + 128);
    let u0 = Infinity, u1 = -Infinity, v0 = Infinity, v1 = -Infinity;
    for (let k = i; k <= j; ++k) { u0 = Math.min(u0, u[k]); u1 = Math.max(u1, u[k]); v0 = Math.min(v0, v[k]); v1 = Math.max(v1, v[k]); }
    blocchi.push({ i, j, u0, u1, v0, v1 });
  }
  return { tolleranza: l.tolleranza, m, u, v, blocchi };
}

// The bounds of the points of level f.
function riquadroDi(f) {
  const r = { u0: Infinity, u1: -Infinity, v0: Infinity, v1: -Infinity };
  for (let i = 0; i < f.u.length; ++i) {
    r.u0 = Math.min(r.u0, f.u[i]); r.u1 = Math.max(r.u1, f.u[i]);
    r.v0 = Math.min(r.v0, f.v[i]); r.v1 = Math.max(r.v1, f.v[i]);
  }
  return r;
}

const LIVELLI = P ? P.livelli.map(livelloDellaPianta) : [];
const riquadro = P ? riquadroDi(LIVELLI[0]) : null;

// The plan's height follows the route's shape: a long, flat route gets a
// low plan, a winding one up to half the window.
function altezzaPianta() {
  if (!P) return 80;
  const du = Math.max(1, riquadro.u1 - riquadro.u0), dv = Math.max(1, riquadro.v1 - riquadro.v0);
  const w = PIANTA.parentElement.clientWidth;
  const adatta = dv * (w - 120) / du + 150;
  return Math.round(Math.max(280, Math.min(window.innerHeight * 0.5, adatta)));
}

function adattaPianta() {
  if (!P) return;
  PIANTA.style.height = altezzaPianta() + 'px';
  rileggiMisure();
  const w = PIANTA.clientWidth, h = PIANTA.clientHeight;
  const du = Math.max(1, riquadro.u1 - riquadro.u0), dv = Math.max(1, riquadro.v1 - riquadro.v0);
  pianta.s = Math.min((w - 120) / du, (h - 110) / dv);
  pianta.cu = (riquadro.u0 + riquadro.u1) / 2;
  pianta.cv = (riquadro.v0 + riquadro.v1) / 2;
}

function limitaPianta() {
  const du = Math.max(1, riquadro.u1 - riquadro.u0), dv = Math.max(1, riquadro.v1 - riquadro.v0);
  const minima = Math.min(PIANTA.clientWidth / du, PIANTA.clientHeight / dv) * 0.4;
  pianta.s = Math.max(minima, Math.min(pianta.s, 40));
  pianta.cu = Math.max(riquadro.u0, Math.min(riquadro.u1, pianta.cu));
  pianta.cv = Math.max(riquadro.v0, Math.min(riquadro.v1, pianta.cv));
}

function pxU(u) { return misura.piantaW / 2 + (u - pianta.cu) * pianta.s; }

function pxV(v) { return misura.piantaH / 2 - (v - pianta.cv) * pianta.s; }

function livelloPianta() {
  // The coarsest level whose tolerance stays within half a pixel.
  let scelto = LIVELLI[0];
  for (const l of LIVELLI) if (l.tolleranza * pianta.s <= 0.5) scelto = l;
  return scelto;
}

// The point of metre m on the plan, from level l (the finest by default).
function puntoAlMetro(m, l = LIVELLI[0]) {
  const k = Math.max(0, Math.min(l.m.length - 2, dopo(l.m, m) - 1));
  const t = (m - l.m[k]) / Math.max(1, l.m[k + 1] - l.m[k]);
  const u = l.u[k] + t * (l.u[k + 1] - l.u[k]), v = l.v[k] + t * (l.v[k + 1] - l.v[k]);
  return { u, v, du: l.u[k + 1] - l.u[k], dv: l.v[k + 1] - l.v[k] };
}

// The stretches of metres whose blocks meet the view: what the plan draws
// besides the line is looked up in these only.
function intervalliVisibili(l, w, h) {
  const mu0 = pianta.cu - (w / 2 + 20) / pianta.s, mu1 = pianta.cu + (w / 2 + 20) / pianta.s;
  const mv0 = pianta.cv - (h / 2 + 20) / pianta.s, mv1 = pianta.cv + (h / 2 + 20) / pianta.s;
  const out = [];
  for (const b of l.blocchi) {
    if (b.u1 < mu0 || b.u0 > mu1 || b.v1 < mv0 || b.v0 > mv1) continue;
    const a = l.m[b.i], z = l.m[b.j];
    if (out.length && out[out.length - 1][1] >= a) out[out.length - 1][1] = z; else out.push([a, z]);
  }
  return out;
}

function visibile(intervalli, m) {
  let a = 0, b = intervalli.length;
  while (a < b) {
    const k = (a + b) >> 1;
    if (intervalli[k][1] < m) a = k + 1; else b = k;
  }
  return a < intervalli.length && intervalli[a][0] <= m;
}

// The metre of the route nearest to the pointer, within |raggio| pixels.
function metroVicino(x, y, raggio) {
  const l = livelloPianta();
  const u = pianta.cu + (x - PIANTA.clientWidth / 2) / pianta.s, v = pianta.cv - (y - PIANTA.clientHeight / 2) / pianta.s;
  const r = raggio / pianta.s;
  let migliore = null, distanza = r;
  for (const b of l.blocchi) {
    if (u < b.u0 - r || u > b.u1 + r || v < b.v0 - r || v > b.v1 + r) continue;
    for (let k = b.i; k < b.j; ++k) {
      const du = l.u[k + 1] - l.u[k], dv = l.v[k + 1] - l.v[k];
      const l2 = du * du + dv * dv;
      const t = l2 > 0 ? Math.max(0, Math.min(1, ((u - l.u[k]) * du + (v - l.v[k]) * dv) / l2)) : 0;
      const d = Math.hypot(u - l.u[k] - t * du, v - l.v[k] - t * dv);
      if (d <= distanza) { distanza = d; migliore = l.m[k] + t * (l.m[k + 1] - l.m[k]); }
    }
  }
  return migliore;
}

function centraPianta(m) {
  if (!P) return;
  const q = puntoAlMetro(Math.min(P.ultimo, m));
  const x = pxU(q.u), y = pxV(q.v);
  if (x > 40 && x < PIANTA.clientWidth - 40 && y > 30 && y < PIANTA.clientHeight - 30) return;
  pianta.cu = q.u;
  pianta.cv = q.v;
}

// The point of the line nearest to (u, v), on the finest level.
function puntoVicinoDelTracciato(u, v) {
  const l = LIVELLI[0];
  let migliore = { u: l.u[0], v: l.v[0] }, d2 = Infinity;
  for (let k = 0; k + 1 < l.m.length; ++k) {
    const du = l.u[k + 1] - l.u[k], dv = l.v[k + 1] - l.v[k];
    const q = du * du + dv * dv;
    const t = q > 0 ? Math.max(0, Math.min(1, ((u - l.u[k]) * du + (v - l.v[k]) * dv) / q)) : 0;
    const pu = l.u[k] + t * du, pv = l.v[k] + t * dv;
    const d = (pu - u) * (pu - u) + (pv - v) * (pv - v);
    if (d < d2) { d2 = d; migliore = { u: pu, v: pv }; }
  }
  return migliore;
}

// After a zoom the line stays in view: when none of it is left in the
// frame, the frame moves to the point of the line nearest its centre.
function tieniTracciatoInVista() {
  const q = puntoVicinoDelTracciato(pianta.cu, pianta.cv);
  const x = pxU(q.u), y = pxV(q.v);
  if (x >= 0 && x <= misura.piantaW && y >= 0 && y <= misura.piantaH) return;
  pianta.cu = q.u;
  pianta.cv = q.v;
}

// A zoom about (x, y); without a place, about the pinned cell when it is
// in view, else about the frame's centre.
function zoomPianta(fattore, x, y) {
  rileggiMisure();
  const w = PIANTA.clientWidth, h = PIANTA.clientHeight;
  if (x === undefined) {
    x = w / 2; y = h / 2;
    if (stato.fissata !== null) {
      const q = puntoAlMetro(Math.min(P.ultimo, stato.fissata * 50 + 25));
      const px = pxU(q.u), py = pxV(q.v);
      if (px >= 0 && px <= w && py >= 0 && py <= h) { x = px; y = py; }
    }
  }
  const u = pianta.cu + (x - w / 2) / pianta.s, v = pianta.cv - (y - h / 2) / pianta.s;
  pianta.s *= fattore;
  limitaPianta();
  pianta.cu = u - (x - w / 2) / pianta.s;
  pianta.cv = v + (y - h / 2) / pianta.s;
  limitaPianta();
  tieniTracciatoInVista();
}
