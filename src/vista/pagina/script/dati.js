// The data that scenario-tool computed (the element "dati"), checked against
// the shape dati_vista.cpp writes (its head comment gives every field), and
// the figures of the route every part reads.

const VERSIONE_DATI = 2;  // kVersioneDatiVista

// What is wrong with the shape of |d|, in words: [] when nothing.
function problemiDeiDati(d) {
  const problemi = [];
  if (!d || d.versione !== VERSIONE_DATI) {
    problemi.push('versione ' + (d && d.versione) + ' invece di ' + VERSIONE_DATI);
    return problemi;
  }
  const righe = (nome, elenco, valori) => {
    if (!Array.isArray(elenco) || !elenco.every((r) => Array.isArray(r) && r.length === valori))
      problemi.push(nome + ': righe di ' + valori + ' valori attese');
  };
  const lunghezza = (nome, elenco, n) => {
    if (!Array.isArray(elenco) || elenco.length !== n) problemi.push(nome + ': ' + n + ' valori attesi');
  };
  righe('km.tratti', d.km.tratti, 5);
  righe('km.cambi', d.km.cambi, 4);
  righe('km.gamme', d.km.gamme, 4);
  righe('eventi', d.eventi, 9);
  for (const nome of ['galleria', 'velocita', 'pendenza', 'aderenza']) righe('serie.' + nome, d.serie[nome], 3);
  lunghezza('km.celle', d.km.celle, d.celle);
  lunghezza('quota', d.quota, d.ultima_con_valori + 2);
  lunghezza('impostazioni.ripetizione', d.impostazioni.ripetizione, 3);
  for (const t of d.km.tacche) lunghezza('km.tacche (passo ' + t.passo + ').valori', t.valori, t.metri.length);
  if (!Array.isArray(d.passi) || !d.passi.length) problemi.push('passi: nessun passo');
  return problemi;
}

const D = JSON.parse(document.getElementById('dati').textContent);
const PROBLEMI_DEI_DATI = problemiDeiDati(D);
if (PROBLEMI_DEI_DATI.length) {
  const avviso = document.createElement('p');
  avviso.id = 'dati-illeggibili';
  avviso.textContent = 'I dati di questa pagina non hanno la forma che il suo script legge: ' + PROBLEMI_DEI_DATI.join('; ');
  document.body.prepend(avviso);
  throw new Error(avviso.textContent);
}
const COLORE = {};
for (const v of D.tavolozza) COLORE[v.chiave] = v.colore;
const NUMERO_CELLE = D.celle;
const FINE_CELLE = NUMERO_CELLE * 50;
const ULTIMA_CON_VALORI = D.ultima_con_valori;
const CARATTERE = 'system-ui, "DejaVu Sans", "Segoe UI", Arial, sans-serif';
