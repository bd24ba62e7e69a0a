/*
 * Builds the legend's pictures as SVG text. simbolo_della_legenda supplies the frame, 30 wide and
 * 14 high, and corpo picks the shapes inside it by comparing the key with the known meanings. The
 * coordinates in corpo hold only for that viewBox, so a change of the frame's size means redrawing
 * every shape.
 */
#include "vista/legenda.h"

namespace {

/// The picture's inside for the meaning |k| in the colour |c|.
std::string corpo(const std::string& k, const std::string& c) {
  if (k == "tracciato")
    return "<line x1=\"1\" y1=\"7\" x2=\"17\" y2=\"7\" stroke=\"" + c +
           "\" stroke-width=\"3\"/><line x1=\"19\" y1=\"7\" x2=\"29\" y2=\"7\" stroke=\"" + c +
           "\" stroke-width=\"2\" stroke-dasharray=\"3 2\"/>";
  if (k == "galleria") return "<rect x=\"1\" y=\"4\" width=\"28\" height=\"6\" fill=\"" + c + "\"/>";
  // Both kinds of station share one shape, so only the colour passed in tells them apart.
  if (k == "fermata" || k == "senza_fermata")
    return "<rect x=\"1\" y=\"8\" width=\"28\" height=\"5\" fill=\"" + c +
           "\" opacity=\"0.55\"/><circle cx=\"15\" cy=\"5\" r=\"4\" fill=\"" + c + "\" stroke=\"#fff\"/>";
  if (k == "segnale")
    return "<line x1=\"15\" y1=\"13\" x2=\"15\" y2=\"5\" stroke=\"" + c +
           "\" stroke-width=\"1.5\"/><circle cx=\"15\" cy=\"4\" r=\"3\" fill=\"" + c + "\"/>";
  if (k == "rallentamento")
    return "<rect x=\"1\" y=\"5\" width=\"16\" height=\"5\" fill=\"" + c +
           "\"/><path d=\"M20 12 L24 4 L28 12 Z\" fill=\"none\" stroke=\"" + c + "\" stroke-width=\"1.5\"/>";
  if (k == "indicatore") return "<rect x=\"11\" y=\"3\" width=\"8\" height=\"8\" fill=\"" + c + "\"/>";
  if (k == "cartello")
    return "<path d=\"M15 1 L21 7 L15 13 L9 7 Z\" fill=\"" + c + "\" stroke=\"#333\" stroke-width=\"1\"/>";
  if (k == "codice") return "<circle cx=\"15\" cy=\"7\" r=\"3.5\" fill=\"" + c + "\"/>";
  if (k == "ripetizione") return "<rect x=\"1\" y=\"1\" width=\"28\" height=\"12\" fill=\"" + c + "\"/>";
  if (k == "cambio")
    return "<line x1=\"15\" y1=\"0\" x2=\"15\" y2=\"14\" stroke=\"" + c +
           "\" stroke-width=\"2\" stroke-dasharray=\"3 2\"/>";
  if (k == "cippo")
    return "<line x1=\"15\" y1=\"2\" x2=\"15\" y2=\"12\" stroke=\"" + c + "\" stroke-width=\"2\"/>";
  // Two paths over the same points: the first is closed down to y 13 and filled faintly, the
  // second stays open so that the line follows the top edge and not the sides or the base.
  if (k == "quota")
    return "<path d=\"M1 13 L10 6 L20 8 L29 3 L29 13 Z\" fill=\"" + c +
           "\" opacity=\"0.3\"/><path d=\"M1 13 L10 6 L20 8 L29 3\" fill=\"none\" stroke=\"" + c +
           "\" stroke-width=\"1.5\"/>";
  // One box stands on the middle line (y 2 to 7) and one hangs from it (y 7 to 12), for values on
  // both sides of zero.
  if (k == "pendenza")
    return "<rect x=\"3\" y=\"2\" width=\"10\" height=\"5\" fill=\"" + c +
           "\"/><rect x=\"17\" y=\"7\" width=\"10\" height=\"5\" fill=\"" + c + "\"/>";
  if (k == "velocita" || k == "aderenza")
    return "<path d=\"M1 10 L12 10 L12 4 L29 4\" fill=\"none\" stroke=\"" + c + "\" stroke-width=\"2\"/>";
  if (k == "cursore")
    return "<line x1=\"15\" y1=\"0\" x2=\"15\" y2=\"14\" stroke=\"" + c + "\" stroke-width=\"2\"/>";
  // An unknown key is no error: it gets the same full box as "ripetizione", so a new meaning
  // without a branch above still shows its colour.
  return "<rect x=\"1\" y=\"1\" width=\"28\" height=\"12\" fill=\"" + c + "\"/>";
}

}  // namespace

// The colour goes into the attributes as it is, so it must be a plain SVG colour without quotes.
std::string simbolo_della_legenda(const std::string& chiave, const std::string& colore) {
  return "<svg width=\"30\" height=\"14\" viewBox=\"0 0 30 14\" aria-hidden=\"true\">" +
         corpo(chiave, colore) + "</svg>";
}
