/*
 * Turns a cell's raw event code into Italian text, for instance for the message that
 * Celle::occupata builds. The parameter is a plain byte, so a value without an enumerator, such as
 * 7, gets the default text, not a null pointer.
 */
#include "model/celle.h"

const char* nome_evento(uint8_t evento) {
  switch (evento) {
    case kNiente:
      return "niente";
    case kSegnale:
      return "segnale";
    case kFineRallentamento:
      return "fine rallentamento";
    case kInizioRallentamento:
      return "inizio rallentamento";
    case kAvvisoRallentamento:
      return "avviso rallentamento";
    case kTabellaDistanza:
      return "tabella di distanza";
    case kIndicatoreVelocita:
      return "indicatore vmax";
    case kFermata:
      return "fermata";
    case kMarcaGalleria:
      return "marca galleria";
    case kPuntoCodice:
      return "punto codice";
    case kPuntoSenzaCodice:
      return "punto senza codice";
    case kCartello:
      return "cartello";
    default:
      return "evento sconosciuto";
  }
}
