// Small helpers: numbers, times and kilometres as the page writes them.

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

function numero(v, decimali) {
  return v.toFixed(decimali).replace('-', '−');
}
