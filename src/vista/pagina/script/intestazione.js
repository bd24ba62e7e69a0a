// The header's figures, the legend and the table of the stations.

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
