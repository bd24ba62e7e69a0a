// What a cell holds: the card under the pointer or pinned by a click.

function stazioniDellaCella(i) {
  const m0 = i * 50, m1 = i * 50 + 49;
  return STAZIONI.filter((s) => s.inizio <= m1 && s.fine >= m0);
}

function descriviCella(i) {
  const righe = [];
  const m = i * 50;
  righe.push(`<h3>Cella ${i} · metri ${m}–${m + 49}</h3>`);
  righe.push(`<p>progressiva km <b>${testoKm(kmDellaCella(i))}</b> · distanza dall'inizio km ${testoKm(m)}</p>`);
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
      `posizione ${s.posizione} m (km ${testoKm(s.progressiva)}), area di fermata ${s.inizio}–${s.fine} m` +
      `${s.orario ? ', orario ' + ora(s.orario) : ', senza orario'}; ${esc(s.altri)}</p>`);
  }
  for (const r of RALLENTAMENTI) {
    if ((i >= r.inizio && i <= r.fine) || i === r.avviso || r.tabelle.includes(i)) {
      righe.push(`<p>rallentamento a <b>${r.velocita} km/h</b> dalla cella ${r.inizio} alla ${r.fine} (km ${testoKm(r.km_inizio)}–${testoKm(r.km_fine)})` +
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
  if (stato.fissata !== null) return;
  SCHEDA.hidden = true;
}

function fissa(cella, centra) {
  stato.fissata = cella;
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
  stato.fissata = null;
  SCHEDA.hidden = true;
  richiedi();
}
