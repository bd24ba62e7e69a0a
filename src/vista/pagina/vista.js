'use strict';
// The route viewer: the plan and the profiles of one compiled scenario, drawn
// on two canvases from the data that scenario-tool computed (the element
// "dati"). Everything here only draws and answers the pointer; the figures
// come computed.
(function () {
  const D = JSON.parse(document.getElementById('dati').textContent);
  const COLORE = {};
  for (const v of D.tavolozza) COLORE[v.chiave] = v.colore;
  const NUMERO_CELLE = D.celle;
  const FINE_CELLE = NUMERO_CELLE * 50;
  const ULTIMA_CON_VALORI = D.ultima_con_valori;
  const CARATTERE = 'system-ui, "DejaVu Sans", "Segoe UI", Arial, sans-serif';

  // ------------------------------------------------------------ small helpers

  function plurale(n, uno, molti) { return n + ' ' + (n === 1 ? uno : molti); }

  function testoKm(metri) {
    const assoluti = Math.abs(Math.round(metri));
    const cifre = String(assoluti % 1000).padStart(3, '0');
    return (metri < 0 ? '−' : '') + Math.floor(assoluti / 1000) + '.' + cifre;
  }

  function due(n) { return String(n).padStart(2, '0'); }
  function ora(secondi) {
    return due(Math.floor(secondi / 3600)) + ':' + due(Math.floor(secondi / 60) % 60) + ':' + due(secondi % 60);
  }
  function oraBreve(secondi) {
    const t = due(Math.floor(secondi / 3600)) + ':' + due(Math.floor(secondi / 60) % 60);
    return secondi % 60 ? t + ':' + due(secondi % 60) : t;
  }

  function esc(testo) {
    return String(testo).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  }

  // The first index whose value exceeds x in a sorted array.
  function dopo(array, x) {
    let a = 0, b = array.length;
    while (a < b) {
      const m = (a + b) >> 1;
      if (array[m] <= x) a = m + 1; else b = m;
    }
    return a;
  }

  // A round step of 1, 2 or 5 times a power of ten, at least |minimo|.
  function passoTondo(minimo) {
    let base = 1;
    while (base * 10 <= minimo) base *= 10;
    while (base > minimo) base /= 10;
    for (;;) {
      for (const f of [1, 2, 5]) if (base * f >= minimo) return base * f;
      base *= 10;
    }
  }

  function numero(v, decimali) {
    return v.toFixed(decimali).replace('-', '−');
  }

  // ------------------------------------------------------------ line kilometres

  const TRATTI = D.km.tratti.map((t) => ({ da: t[0], a: t[1], decrescente: t[2] === 1, riferimento: t[3], riga: t[4] }));
  const CAMBI = D.km.cambi.map((c) => ({ metri: c[0], prima: c[1], dopo: c[2], riga: c[3] }));
  const TRATTO_DISTANZA = [{ da: -1e12, a: 1e12, decrescente: false, riferimento: 0, riga: 0 }];

  function progressiva(metri) {
    for (const t of TRATTI) if (t.a >= metri) return t.decrescente ? t.riferimento - metri : metri;
    const ultimo = TRATTI[TRATTI.length - 1];
    return ultimo && ultimo.decrescente ? ultimo.riferimento - metri : metri;
  }

  let asse = 'linea';  // or 'distanza'

  // The ticks of one kilometre axis between metres m0 and m1, |passo| metres
  // of that axis apart: {metri, valore}.
  function tacche(tratti, m0, m1, passo) {
    const out = [];
    for (const t of tratti) {
      const da = Math.max(t.da, m0), a = Math.min(t.a, m1);
      if (a < da) continue;
      if (t.decrescente) {
        const k0 = Math.ceil((t.riferimento - a) / passo), k1 = Math.floor((t.riferimento - da) / passo);
        for (let k = k0; k <= k1; ++k) {
          const m = t.riferimento - k * passo;
          if (m > t.da || (t === tratti[0] && m >= t.da)) out.push({ metri: m, valore: k * passo });
        }
      } else {
        const k0 = Math.ceil(da / passo), k1 = Math.floor(a / passo);
        for (let k = k0; k <= k1; ++k) {
          const m = k * passo;
          if (m > t.da || t === tratti[0]) out.push({ metri: m, valore: m });
        }
      }
    }
    return out;
  }

  function etichettaTacca(valore, passo) {
    const decimali = passo >= 1000 ? 0 : passo >= 100 ? 1 : passo >= 10 ? 2 : 3;
    return numero(valore / 1000, decimali);
  }

  // ------------------------------------------------------------ the cells

  const indiceEvento = new Int32Array(NUMERO_CELLE).fill(-1);
  D.eventi.forEach((e, k) => { if (e[0] < NUMERO_CELLE) indiceEvento[e[0]] = k; });
  function celleDi(...eventi) {
    const out = [];
    for (const e of D.eventi) if (eventi.includes(e[1])) out.push(e[0]);
    return Int32Array.from(out);
  }
  const SEGNALI = celleDi(1), INDICATORI = celleDi(6), CARTELLI = celleDi(14), CODICI = celleDi(12, 13),
    FERMATE = celleDi(10);
  const EVENTO = (i) => (indiceEvento[i] >= 0 ? D.eventi[indiceEvento[i]] : null);

  function serie(nome) {
    const t = D.serie[nome];
    return { da: Int32Array.from(t, (x) => x[0]), a: Int32Array.from(t, (x) => x[1]), v: Int32Array.from(t, (x) => x[2]) };
  }
  const SERIE = { galleria: serie('galleria'), velocita: serie('velocita'), pendenza: serie('pendenza'), aderenza: serie('aderenza') };
  function valoreSerie(s, cella) {
    const k = dopo(s.da, cella) - 1;
    return k >= 0 && cella < s.a[k] ? s.v[k] : null;
  }
  const GALLERIE = [];
  for (let k = 0; k < SERIE.galleria.v.length; ++k)
    if (SERIE.galleria.v[k] !== 0) GALLERIE.push({ da: SERIE.galleria.da[k], a: SERIE.galleria.a[k], tipo: SERIE.galleria.v[k] });

  // Display units: line speed in km/h, gradient in per mille, adhesion as stored.
  const UNITA = {
    velocita: (v) => v * 5,
    pendenza: (v) => v - 100,
    aderenza: (v) => v,
    quota: (v) => v / 100,
  };

  const STAZIONI = D.stazioni.slice().sort((a, b) => a.posizione - b.posizione);
  const PER_RANGO = D.stazioni.slice().sort((a, b) => a.rango - b.rango);
  const RALLENTAMENTI = D.rallentamenti;
  const RIPETIZIONE = D.impostazioni.ripetizione;

  function estremi(nome) {
    const s = SERIE[nome];
    let min = Infinity, max = -Infinity;
    for (let k = 0; k < s.v.length; ++k) {
      const v = UNITA[nome](s.v[k]);
      if (v < min) min = v;
      if (v > max) max = v;
    }
    return min <= max ? [min, max] : [0, 0];
  }
  const ESTREMI = { velocita: estremi('velocita'), pendenza: estremi('pendenza'), aderenza: estremi('aderenza') };
  let CODICE_MASSIMO = 0;
  for (const i of CODICI) CODICE_MASSIMO = Math.max(CODICE_MASSIMO, EVENTO(i)[1] === 12 ? EVENTO(i)[2] : 0);

  // ------------------------------------------------------------ header, legend, stations table

  function cifre() {
    let senzaCodice = 0;
    for (const i of CODICI) senzaCodice += EVENTO(i)[1] === 13 || EVENTO(i)[2] === 0 ? 1 : 0;
    const parti = [
      'percorso ' + numero(D.lunghezza / 1000, D.lunghezza % 1000 ? 3 : 0) + ' km (' + plurale(NUMERO_CELLE, 'cella', 'celle') + ' da 50 m)',
      plurale(STAZIONI.length, 'stazione', 'stazioni'),
      plurale(SEGNALI.length, 'segnale', 'segnali'),
      plurale(RALLENTAMENTI.length, 'rallentamento', 'rallentamenti'),
      plurale(GALLERIE.length, 'galleria', 'gallerie'),
      plurale(CODICI.length, 'punto codice', 'punti codice') + ' (' + senzaCodice + ' senza codice)',
      plurale(INDICATORI.length, 'indicatore di velocità', 'indicatori di velocità'),
      plurale(CARTELLI.length, 'cartello', 'cartelli'),
      'massa frenata ' + D.impostazioni.massa_frenata + ' %',
      plurale(D.impostazioni.vetture, 'vettura', 'vetture'),
      'orologio alla partenza ' + D.impostazioni.orologio,
    ];
    document.getElementById('cifre').textContent = parti.join(' · ');
  }

  // The legend's small picture of each meaning, in the shape it is drawn.
  function simbolo(chiave) {
    const c = COLORE[chiave];
    const s = (corpo) => '<svg width="30" height="14" viewBox="0 0 30 14" aria-hidden="true">' + corpo + '</svg>';
    switch (chiave) {
      case 'tracciato': return s(`<line x1="1" y1="7" x2="17" y2="7" stroke="${c}" stroke-width="3"/><line x1="19" y1="7" x2="29" y2="7" stroke="${c}" stroke-width="2" stroke-dasharray="3 2"/>`);
      case 'galleria': return s(`<rect x="1" y="4" width="28" height="6" fill="${c}"/>`);
      case 'fermata': case 'senza_fermata': return s(`<rect x="1" y="8" width="28" height="5" fill="${c}" opacity="0.55"/><circle cx="15" cy="5" r="4" fill="${c}" stroke="#fff"/>`);
      case 'segnale': return s(`<line x1="15" y1="13" x2="15" y2="5" stroke="${c}" stroke-width="1.5"/><circle cx="15" cy="4" r="3" fill="${c}"/>`);
      case 'rallentamento': return s(`<rect x="1" y="5" width="16" height="5" fill="${c}"/><path d="M20 12 L24 4 L28 12 Z" fill="none" stroke="${c}" stroke-width="1.5"/>`);
      case 'indicatore': return s(`<rect x="11" y="3" width="8" height="8" fill="${c}"/>`);
      case 'cartello': return s(`<path d="M15 1 L21 7 L15 13 L9 7 Z" fill="${c}" stroke="#333" stroke-width="1"/>`);
      case 'codice': return s(`<circle cx="15" cy="7" r="3.5" fill="${c}"/>`);
      case 'ripetizione': return s(`<rect x="1" y="1" width="28" height="12" fill="${c}"/>`);
      case 'cambio': return s(`<line x1="15" y1="0" x2="15" y2="14" stroke="${c}" stroke-width="2" stroke-dasharray="3 2"/>`);
      case 'cippo': return s(`<line x1="15" y1="2" x2="15" y2="12" stroke="${c}" stroke-width="2"/>`);
      case 'quota': return s(`<path d="M1 13 L10 6 L20 8 L29 3 L29 13 Z" fill="${c}" opacity="0.3"/><path d="M1 13 L10 6 L20 8 L29 3" fill="none" stroke="${c}" stroke-width="1.5"/>`);
      case 'pendenza': return s(`<rect x="3" y="2" width="10" height="5" fill="${c}"/><rect x="17" y="7" width="10" height="5" fill="${c}"/>`);
      case 'velocita': case 'aderenza': return s(`<path d="M1 10 L12 10 L12 4 L29 4" fill="none" stroke="${c}" stroke-width="2"/>`);
      case 'cursore': return s(`<line x1="15" y1="0" x2="15" y2="14" stroke="${c}" stroke-width="2"/>`);
      default: return s(`<rect x="1" y="1" width="28" height="12" fill="${c}"/>`);
    }
  }

  function legenda() {
    const ul = document.getElementById('legenda');
    ul.innerHTML = D.tavolozza.map((v) => `<li data-chiave="${esc(v.chiave)}">${simbolo(v.chiave)}<span>${esc(v.etichetta)}</span></li>`).join('');
  }

  function tabellaStazioni() {
    const corpo = document.querySelector('#tabella-stazioni tbody');
    corpo.innerHTML = STAZIONI.map((s) => `<tr data-posizione="${s.posizione}"><td class="numero">${s.riga}</td><td>${esc(s.nome)}</td>` +
      `<td class="numero">${s.categoria} ${s.fermata ? '(fermata)' : '(senza fermata)'}</td><td class="numero">${testoKm(progressiva(s.posizione))}</td>` +
      `<td class="numero">${testoKm(s.posizione)}</td><td class="numero">${s.inizio} – ${s.fine}</td><td>${s.orario ? ora(s.orario) : ''}</td>` +
      celleCorsa(s.riga) + '</tr>').join('');
    corpo.addEventListener('click', (e) => {
      const tr = e.target.closest('tr');
      if (!tr) return;
      const m = Number(tr.dataset.posizione);
      fissa(Math.max(0, Math.min(NUMERO_CELLE - 1, Math.floor(m / 50))), true);
      document.getElementById('sezione-profili').scrollIntoView({ behavior: 'smooth', block: 'start' });
    });
  }

  // ------------------------------------------------------------ canvases

  const DPR = () => window.devicePixelRatio || 1;
  function prepara(canvas, altezza) {
    const larghezza = canvas.parentElement.clientWidth;
    const r = DPR();
    if (altezza !== undefined) canvas.style.height = altezza + 'px';
    const h = canvas.clientHeight;
    if (canvas.width !== Math.round(larghezza * r) || canvas.height !== Math.round(h * r)) {
      canvas.width = Math.round(larghezza * r);
      canvas.height = Math.round(h * r);
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(r, 0, 0, r, 0, 0);
    return { ctx, w: larghezza, h };
  }

  function testo(ctx, t, x, y, stile) {
    ctx.font = (stile && stile.font) || '11px ' + CARATTERE;
    ctx.textAlign = (stile && stile.allinea) || 'left';
    ctx.textBaseline = (stile && stile.base) || 'alphabetic';
    if (stile && stile.alone) {
      ctx.lineWidth = 3;
      ctx.strokeStyle = 'rgba(255,255,255,0.9)';
      ctx.lineJoin = 'round';
      ctx.strokeText(t, x, y);
    }
    ctx.fillStyle = (stile && stile.colore) || '#1a1a1a';
    ctx.fillText(t, x, y);
  }

  function sovrapposto(a, b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
  function libero(box, caselle) {
    for (const c of caselle) if (sovrapposto(box, c)) return false;
    return true;
  }

  // ------------------------------------------------------------ state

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
  let ultimaVistaAttiva = 'profili';
  let indicata = null;  // {cella, fonte}
  let fissata = null;   // cella
  const misure = { prima_pittura_ms: null, disegni_profili: [], disegni_pianta: [], tracciato: [] };
  let nomiProfilo = [], nomiPianta = [];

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

  // ------------------------------------------------------------ the profiles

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

  function tacchePrincipali(larghezza) {
    const metriPerPixel = (vista.m1 - vista.m0) / larghezza;
    const passo = Math.max(50, passoTondo(metriPerPixel * 80));
    const tratti = asse === 'linea' ? TRATTI : TRATTO_DISTANZA;
    return { passo, tacche: tacche(tratti, vista.m0, vista.m1, passo) };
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
    nomiProfilo = [];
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
      nomiProfilo.push(s.nome);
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

  // ------------------------------------------------------------ the fastest run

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
    for (const [cella, fisso] of [[indicata && indicata.cella, false], [fissata, true]]) {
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

  function disegnaAsse(ctx, p, griglia, larghezza) {
    for (const q of PANNELLI) if (q.scala) scaleSinistra(ctx, q, q.scala.valori, q.scala.y, q.scala.formato);
    etichetteCorsie(ctx, PANNELLO.eventi);
    const y0 = p.y0;
    ctx.strokeStyle = '#666';
    ctx.lineWidth = 1;
    ctx.beginPath(); ctx.moveTo(SX, y0 + 0.5); ctx.lineTo(SX + larghezza, y0 + 0.5); ctx.stroke();
    const principale = asse === 'linea' ? 'progressiva di linea, km' : 'distanza dall\'inizio, km';
    const seconda = asse === 'linea' ? 'distanza dall\'inizio, km' : 'progressiva di linea, km';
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
    const altre = tacche(asse === 'linea' ? TRATTO_DISTANZA : TRATTI, vista.m0, vista.m1, griglia.passo);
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
      const km = (m) => (t.decrescente ? t.riferimento - m : m);
      pezzi.push('km ' + testoKm(km(da)) + '–' + testoKm(km(fino)));
    }
    return pezzi.length ? pezzi.join(', ') : 'km ' + testoKm(progressiva(a)) + '–' + testoKm(progressiva(b));
  }

  function aggiornaIntervallo() {
    const a = Math.max(0, vista.m0), b = Math.min(FINE_CELLE, vista.m1);
    document.getElementById('intervallo').textContent =
      'Visibile: progressiva ' + kmVisibili(a, b) +
      ' · distanza dall\'inizio da ' + testoKm(a) + ' a ' + testoKm(b) + ' km (' + numero((b - a) / 1000, 1) + ' km)';
  }

  // ------------------------------------------------------------ the plan

  const P = D.pianta;
  const pianta = { cu: 0, cv: 0, s: 1 };  // centre in metres, pixels per metre
  const LIVELLI = [];
  let riquadro = null;
  if (P) {
    for (const l of P.livelli) {
      const n = l.m.length;
      const m = Int32Array.from(l.m), u = new Float64Array(n), v = new Float64Array(n);
      for (let i = 0; i < n; ++i) { u[i] = l.u[i] / 100; v[i] = l.v[i] / 100; }
      // Blocks of points with their bounds, so that only what is in view is drawn.
      const blocchi = [];
      for (let i = 0; i < n - 1; i += 128) {
        const j = Math.min(n - 1, i + 128);
        let u0 = Infinity, u1 = -Infinity, v0 = Infinity, v1 = -Infinity;
        for (let k = i; k <= j; ++k) { u0 = Math.min(u0, u[k]); u1 = Math.max(u1, u[k]); v0 = Math.min(v0, v[k]); v1 = Math.max(v1, v[k]); }
        blocchi.push({ i, j, u0, u1, v0, v1 });
      }
      LIVELLI.push({ tolleranza: l.tolleranza, m, u, v, blocchi });
    }
    const f = LIVELLI[0];
    riquadro = { u0: Infinity, u1: -Infinity, v0: Infinity, v1: -Infinity };
    for (let i = 0; i < f.u.length; ++i) {
      riquadro.u0 = Math.min(riquadro.u0, f.u[i]); riquadro.u1 = Math.max(riquadro.u1, f.u[i]);
      riquadro.v0 = Math.min(riquadro.v0, f.v[i]); riquadro.v1 = Math.max(riquadro.v1, f.v[i]);
    }
  }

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

  function percorsoPianta(ctx, l, m0, m1) {
    // The stretch of metres m0 to m1 along level l, ends interpolated.
    const a = puntoAlMetro(m0), b = puntoAlMetro(m1);
    ctx.moveTo(pxU(a.u), pxV(a.v));
    for (let k = dopo(l.m, m0); k < l.m.length && l.m[k] < m1; ++k) ctx.lineTo(pxU(l.u[k]), pxV(l.v[k]));
    ctx.lineTo(pxU(b.u), pxV(b.v));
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
    const tratti = asse === 'linea' ? TRATTI : TRATTO_DISTANZA;
    const elenco = [];
    for (const [a, z] of intervalli) elenco.push(...tacche(tratti, a, Math.min(z, P.fine_percorso), passo));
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
    nomiPianta = [];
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
        if (e.stazione) nomiPianta.push(e.stazione.nome);
        break;
      }
    }
  }

  function disegnaCursorePianta(ctx) {
    for (const [cella, fisso] of [[indicata && indicata.cella, false], [fissata, true]]) {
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

  // ------------------------------------------------------------ what a cell holds

  function stazioniDellaCella(i) {
    const m0 = i * 50, m1 = i * 50 + 49;
    return STAZIONI.filter((s) => s.inizio <= m1 && s.fine >= m0);
  }

  function descriviCella(i) {
    const righe = [];
    const m = i * 50;
    righe.push(`<h3>Cella ${i} · metri ${m}–${m + 49}</h3>`);
    righe.push(`<p>progressiva km <b>${testoKm(progressiva(m))}</b> · distanza dall'inizio km ${testoKm(m)}</p>`);
    const e = EVENTO(i);
    if (e && e[1] !== 0) {
      let cosa = esc(D.nomi_evento[e[1]] || 'evento ' + e[1]);
      let dettaglio = e[8] ? esc(e[8]) : '';
      if (e[1] === 10) {
        const s = D.stazioni.find((x) => x.riga === e[2]);
        if (s) dettaglio += ' · ' + esc(s.nome);
      }
      if (e[1] === 14 && D.cartelli[e[2]] !== undefined) dettaglio += ' · testo «' + esc(D.cartelli[e[2]]) + '»';
      righe.push(`<p><span class="evento">${cosa}</span>${dettaglio ? ': ' + dettaglio : ''}</p>`);
    } else if (e && e[8]) {
      righe.push(`<p>${esc(e[8])}</p>`);
    }
    if (i <= ULTIMA_CON_VALORI) {
      const v = valoreSerie(SERIE.velocita, i), p = valoreSerie(SERIE.pendenza, i), a = valoreSerie(SERIE.aderenza, i);
      const g = UNITA.pendenza(p);
      const verso = g > 0 ? ' (salita)' : g < 0 ? ' (discesa)' : ' (piano)';
      const quota = (D.quota[i] + D.quota[i + 1]) / 200;
      righe.push(`<p>velocità di linea <b>${UNITA.velocita(v)} km/h</b> · pendenza <b>${g > 0 ? '+' : ''}${numero(g, 0)} ‰</b>${verso} · aderenza <b>${a} %</b> · quota ${numero(quota, 2)} m</p>`);
    } else {
      righe.push('<p>nessun valore lungo la linea: le ultime tre celle non ne hanno</p>');
    }
    const galleria = valoreSerie(SERIE.galleria, i);
    righe.push(`<p>${galleria ? 'in galleria, tipo ' + galleria : 'all\'aperto'}</p>`);
    for (const s of stazioniDellaCella(i)) {
      righe.push(`<p>stazione <b>${esc(s.nome)}</b> (riga ${s.riga}, categoria ${s.categoria}, ${s.fermata ? 'con fermata' : 'senza fermata'}): ` +
        `posizione ${s.posizione} m (km ${testoKm(progressiva(s.posizione))}), area di fermata ${s.inizio}–${s.fine} m` +
        `${s.orario ? ', orario ' + ora(s.orario) : ', senza orario'}; ${esc(s.altri)}</p>`);
    }
    for (const r of RALLENTAMENTI) {
      if ((i >= r.inizio && i <= r.fine) || i === r.avviso || r.tabelle.includes(i)) {
        righe.push(`<p>rallentamento a <b>${r.velocita} km/h</b> dalla cella ${r.inizio} alla ${r.fine} (km ${testoKm(progressiva(r.inizio * 50))}–${testoKm(progressiva(r.fine * 50))})` +
          `${r.avviso >= 0 ? ', avviso alla cella ' + r.avviso : ', senza avviso'}</p>`);
      }
    }
    const k = dopo(CODICI, i) - 1;
    if (k >= 0 && CODICI[k] !== i) {
      const c = EVENTO(CODICI[k]);
      righe.push(`<p>punto codice precedente: ${c[1] === 12 ? c[2] : 'senza codice'} alla cella ${CODICI[k]}</p>`);
    }
    if (RIPETIZIONE[1] > RIPETIZIONE[0] && m >= RIPETIZIONE[0] && m <= RIPETIZIONE[1])
      righe.push(`<p>nell'area di ripetizione segnali in macchina (${RIPETIZIONE[0]}–${RIPETIZIONE[1]} m, ${RIPETIZIONE[2]} codici)</p>`);
    const grezzi = e || [i, 0, 0, 0, 0, 0, 0, 0];
    const campi = ['evento', 'dato1', 'dato2', 'dato3', 'dato4', 'dato5', 'dato6'].map((n, k) => n + ' ' + grezzi[k + 1]);
    campi.push('galleria ' + (galleria || 0));
    for (const nome of ['velocita', 'pendenza', 'aderenza']) campi.push(nome + ' ' + (valoreSerie(SERIE[nome], i) || 0));
    righe.push(`<p class="grezzi">nel file: ${campi.join(', ')}</p>`);
    return righe.join('');
  }

  function mostraScheda(cella, x, y, fissa) {
    SCHEDA.innerHTML = descriviCella(cella);
    SCHEDA.hidden = false;
    SCHEDA.classList.toggle('fissa', !!fissa);
    const r = SCHEDA.getBoundingClientRect();
    let sx = x + 16, sy = y + 16;
    if (sx + r.width > window.innerWidth - 8) sx = Math.max(8, x - 16 - r.width);
    if (sy + r.height > window.innerHeight - 8) sy = Math.max(8, y - 16 - r.height);
    SCHEDA.style.left = sx + 'px';
    SCHEDA.style.top = sy + 'px';
  }
  function nascondiScheda() {
    if (fissata !== null) return;
    SCHEDA.hidden = true;
  }

  function fissa(cella, centra) {
    fissata = cella;
    if (centra) {
      centraProfili(cella * 50 + 25);
      centraPianta(cella * 50 + 25);
    }
    richiedi();
    // The card of a pinned cell stands by its place in the profiles.
    const r = PROFILI.getBoundingClientRect();
    const x = Math.max(r.left + SX, Math.min(r.right - DX, r.left + xDi(cella * 50 + 25)));
    mostraScheda(cella, x, r.top + PANNELLO.velocita.y0, true);
  }
  function libera() {
    fissata = null;
    SCHEDA.hidden = true;
    richiedi();
  }

  // ------------------------------------------------------------ input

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
      indicata = null;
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
    canvas.addEventListener('focus', () => { ultimaVistaAttiva = canvas === PIANTA ? 'pianta' : 'profili'; });
  }

  interazione(PROFILI, {
    inizio: () => ({ m0: vista.m0, m1: vista.m1 }),
    trascina: (s, dx) => {
      const d = -dx * (s.m1 - s.m0) / larghezzaProfili();
      vista.m0 = s.m0 + d; vista.m1 = s.m1 + d;
      limitaVista();
    },
    indica: (x, y, cx, cy) => {
      ultimaVistaAttiva = 'profili';
      const cella = x >= SX && x <= SX + larghezzaProfili() ? cellaDelProfilo(x) : null;
      if (cella === null) { indicata = null; nascondiScheda(); richiedi(); return; }
      indicata = { cella, fonte: 'profili' };
      if (fissata === null) mostraScheda(cella, cx, cy, false);
      richiedi();
    },
    clic: (x) => {
      const cella = x >= SX ? cellaDelProfilo(x) : null;
      if (cella === null || cella === fissata) { libera(); return; }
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
      if (fissata !== null) {
        const q = puntoAlMetro(Math.min(P.ultimo, fissata * 50 + 25));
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

  if (P) interazione(PIANTA, {
    inizio: () => ({ cu: pianta.cu, cv: pianta.cv }),
    trascina: (s, dx, dy) => { pianta.cu = s.cu - dx / pianta.s; pianta.cv = s.cv + dy / pianta.s; limitaPianta(); },
    indica: (x, y, cx, cy) => {
      ultimaVistaAttiva = 'pianta';
      const m = metroVicino(x, y, 24);
      if (m === null) { indicata = null; nascondiScheda(); richiedi(); return; }
      const cella = Math.min(NUMERO_CELLE - 1, Math.floor(m / 50));
      indicata = { cella, fonte: 'pianta' };
      if (fissata === null) mostraScheda(cella, cx, cy, false);
      richiedi();
    },
    clic: (x, y) => {
      const m = metroVicino(x, y, 24);
      if (m === null) { libera(); return; }
      const cella = Math.min(NUMERO_CELLE - 1, Math.floor(m / 50));
      if (cella === fissata) { libera(); return; }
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
    if (ultimaVistaAttiva === 'pianta' && P) zoomPianta(1.5); else zoomProfili(1 / 1.5);
    richiedi();
  });
  document.getElementById('meno').addEventListener('click', () => {
    if (ultimaVistaAttiva === 'pianta' && P) zoomPianta(1 / 1.5); else zoomProfili(1.5);
    richiedi();
  });
  for (const r of document.querySelectorAll('input[name="asse"]'))
    r.addEventListener('change', () => { asse = r.value; richiedi(); });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') libera();
  });
  window.addEventListener('resize', () => { rileggiMisure(); richiedi(); });

  // ------------------------------------------------------------ start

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
    asse: (nome) => { asse = nome; document.querySelector(`input[value="${nome}"]`).checked = true; disegnaProfili(); disegnaPianta(); },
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
    nomiProfilo: () => nomiProfilo.slice(),
    nomiPianta: () => nomiPianta.slice(),
    misure: () => JSON.parse(JSON.stringify(misure)),
    progressiva,
  };
})();
