// The start, and the state in figures for the browser test and the console.

cifre();
legenda();
tabellaStazioni();
rileggiMisure();
limitaVista();
adattaPianta();
disegnaProfili();
disegnaPianta();
requestAnimationFrame(() => { misure.prima_pittura_ms = performance.now(); });

// For the browser test and anyone at the console: the state in figures.
window.vista = {
  intervallo: () => [vista.m0, vista.m1],
  tutto: () => { rileggiMisure(); vista.m0 = 0; vista.m1 = fineIniziale(); limitaVista(); adattaPianta(); libera(); disegnaProfili(); disegnaPianta(); },
  imposta: (m0, m1) => { rileggiMisure(); vista.m0 = m0; vista.m1 = m1; limitaVista(); disegnaProfili(); disegnaPianta(); },
  asse: (nome) => { stato.asse = nome; document.querySelector(`input[value="${nome}"]`).checked = true; disegnaProfili(); disegnaPianta(); },
  // The page coordinates of metre m in the middle of a profile panel.
  puntoDelProfilo: (m, pannello) => {
    const r = PROFILI.getBoundingClientRect();
    const p = PANNELLO[pannello || 'velocita'];
    return { x: r.left + xDi(m), y: r.top + p.y0 + p.h / 2 };
  },
  puntoDellaPianta: (m) => {
    const r = PIANTA.getBoundingClientRect();
    const q = puntoAlMetro(m);
    return { x: r.left + pxU(q.u), y: r.top + pxV(q.v) };
  },
  pianta: () => ({ cu: pianta.cu, cv: pianta.cv, s: pianta.s }),
  ultimoMetro: () => (P ? P.ultimo : -1),
  impostaPianta: (cu, cv, s) => { rileggiMisure(); pianta.cu = cu; pianta.cv = cv; pianta.s = s; limitaPianta(); disegnaPianta(); },
  nomiProfilo: () => stato.nomiProfilo.slice(),
  nomiPianta: () => stato.nomiPianta.slice(),
  misure: () => JSON.parse(JSON.stringify(misure)),
  kmDellaCella,
};
