// The data that scenario-tool computed (the element "dati"), and the
// figures of the route every part reads.

const D = JSON.parse(document.getElementById('dati').textContent);
const COLORE = {};
for (const v of D.tavolozza) COLORE[v.chiave] = v.colore;
const NUMERO_CELLE = D.celle;
const FINE_CELLE = NUMERO_CELLE * 50;
const ULTIMA_CON_VALORI = D.ultima_con_valori;
const CARATTERE = 'system-ui, "DejaVu Sans", "Segoe UI", Arial, sans-serif';
