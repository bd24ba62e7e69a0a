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

function legenda() {
  const ul = document.getElementById('legenda');
  ul.innerHTML = D.tavolozza.map((v) => `<li data-chiave="${esc(v.chiave)}">${v.simbolo}<span>${esc(v.etichetta)}</span></li>`).join('');
}

function tabellaStazioni() {
  const corpo = document.querySelector('#tabella-stazioni tbody');
  corpo.innerHTML = STAZIONI.map((s) => `<tr data-posizione="${s.posizione}"><td class="numero">${s.riga}</td><td>${esc(s.nome)}</td>` +
    `<td class="numero">${s.categoria} ${s.fermata ? '(fermata)' : '(senza fermata)'}</td><td class="numero">${testoKm(s.progressiva)}</td>` +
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
