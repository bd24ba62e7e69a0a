'use strict';
// For the tests of the parts (node --test): loads parts of the page's script
// joined as the page joins them, inside one function, with the data |dati| in
// a document of its own, and hands back the names asked for.

const fs = require('node:fs');
const path = require('node:path');

// A document with the element "dati" and a body that keeps what is put on it.
function documentoFinto(dati) {
  const aggiunti = [];
  return {
    aggiunti,
    getElementById: (id) => (id === 'dati' ? { textContent: JSON.stringify(dati) } : null),
    createElement: (tag) => ({ tag, id: '', textContent: '' }),
    body: { prepend: (elemento) => aggiunti.push(elemento) },
  };
}

function carica(parti, dati, nomi, documento = documentoFinto(dati)) {
  const testo = parti.map((p) => fs.readFileSync(path.join(__dirname, p + '.js'), 'utf8')).join('\n');
  const fabbrica = new Function('document', '"use strict";\n' + testo + '\nreturn { ' + nomi.join(', ') + ' };');
  return fabbrica(documento);
}

// The smallest data of the shape the page reads: four cells, one kilometre
// rule, the ticks of one step.
function datiMinimi() {
  return {
    versione: 2, scenario: 'Prova', treno: '1', lunghezza: 100, celle: 4, ultima_con_valori: 1,
    tavolozza: [{ chiave: 'tracciato', colore: '#7f7f7f', etichetta: 'linea', simbolo: '<svg></svg>' }],
    km: {
      tratti: [[0, 100, 0, 0, 0], [100, 200, 1, 5000, 81]], cambi: [[100, 100, 4900, 81]],
      gamme: [[81, 100, 5100, 1], [82, 0, 0, 0], [83, 0, 0, 0]], celle: [0, 50, 100, 4850],
      tacche: [{ passo: 50, metri: [0, 50, 100, 150], valori: [0, 50, 100, 4850] }],
    },
    passi: [0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100],
    nomi_evento: {}, eventi: [], rallentamenti: [],
    serie: { galleria: [[0, 2, 0]], velocita: [[0, 2, 20]], pendenza: [[0, 2, 100]], aderenza: [[0, 2, 30]] },
    quota: [0, 0, 0], livelli: {}, stazioni: [], cartelli: {},
    impostazioni: { massa_frenata: 100, vetture: 1, sabbia: 0, orologio: '08:00:00', ripetizione: [0, 0, 0] },
    corsa: null, pianta: null,
  };
}

module.exports = { carica, documentoFinto, datiMinimi };
