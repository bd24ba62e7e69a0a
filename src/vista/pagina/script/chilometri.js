// Line kilometres: the kilometre rules of the route and the ticks of an axis.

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
