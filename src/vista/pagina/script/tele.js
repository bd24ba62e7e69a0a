// The canvases: their size in device pixels, texts, boxes that must not touch.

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
