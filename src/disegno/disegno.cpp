/*
 * Stacks header, plan and bands from top to bottom, each part starting from the y that the one
 * before returned. The height is known only after the last part, so the opening svg tag is put
 * together at the end, around the finished body.
 */
#include "disegno/disegno.h"

#include "disegno/banda.h"
#include "disegno/contenuto.h"
#include "disegno/intestazione.h"
#include "disegno/pianta.h"
#include "disegno/tela.h"
#include "util/formato.h"

std::string disegna_svg(const ScenarioCompilato& scenario) {
  using namespace disegno;
  const Contenuto contenuto = leggi_contenuto(scenario);
  std::string corpo;
  double y = disegna_intestazione(corpo, scenario, contenuto);
  if (scenario.con_geometria) y = disegna_pianta(corpo, scenario, contenuto, y + 10);
  y = disegna_bande(corpo, scenario, contenuto, y + 20);
  const double altezza = y + 20;
  // The body is joined outside formatta, because it holds percent signs of its own, as in the
  // adhesion label.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         formatta(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
             "viewBox=\"0 0 %.0f %.0f\" %s font-size=\"11\">\n",
             kLarghezza, altezza, kLarghezza, altezza, kCarattere) +
         "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + corpo + "</svg>\n";
}
