#ifndef PERCORSO_TAVOLOZZA_H_
#define PERCORSO_TAVOLOZZA_H_

// The colours of the plot and of the route viewer: one colour per meaning,
// none shared, drawn from palettes that stay apart for the common kinds of
// colour blindness (the eight of Okabe and Ito and the muted ones of Tol).
// Where two meanings stand in the same lane they also differ in shape.

namespace tavolozza {

struct Voce {
  const char* chiave;  // the name the page's script uses
  const char* colore;
  const char* etichetta;  // the legend's words
};

inline constexpr Voce kTracciato{"tracciato", "#7f7f7f", "tracciato (tratteggiato oltre la fine)"};
inline constexpr Voce kGalleria{"galleria", "#000000", "galleria"};
inline constexpr Voce kFermata{"fermata", "#0072b2", "stazione con fermata"};
inline constexpr Voce kSenzaFermata{"senza_fermata", "#56b4e9", "stazione senza fermata"};
inline constexpr Voce kSegnale{"segnale", "#d55e00", "segnale"};
inline constexpr Voce kRallentamento{"rallentamento", "#e69f00",
                                     "rallentamento (tratto, avviso \xE2\x96\xB2, tabelle)"};
inline constexpr Voce kIndicatore{"indicatore", "#009e73", "indicatore di velocit\xC3\xA0"};
inline constexpr Voce kCartello{"cartello", "#f0e442", "cartello"};
inline constexpr Voce kCodice{"codice", "#882255", "punto codice (0 = senza codice)"};
inline constexpr Voce kRipetizione{"ripetizione", "#f1e6ec", "ripetizione segnali in macchina"};
inline constexpr Voce kCambio{"cambio", "#44aa99", "cambio di progressiva"};
inline constexpr Voce kCippo{"cippo", "#444444", "cippo chilometrico"};
inline constexpr Voce kQuota{"quota", "#8c510a", "quota"};
inline constexpr Voce kPendenza{"pendenza", "#cc6677", "pendenza"};
inline constexpr Voce kVelocita{"velocita", "#332288", "velocit\xC3\xA0 di linea"};
inline constexpr Voce kAderenza{"aderenza", "#999933", "aderenza"};
inline constexpr Voce kCursore{"cursore", "#cc79a7", "punto indicato"};

inline constexpr Voce kCorsa{"corsa", "#117733", "marcia pi\xC3\xB9 veloce del treno"};
inline constexpr Voce kOrario{"orario", "#aa4499", "orario della stazione"};

/// Every meaning, in the legend's order.
inline constexpr const Voce* kTutte[] = {
    &kTracciato,  &kGalleria, &kFermata,  &kSenzaFermata, &kSegnale, &kRallentamento,
    &kIndicatore, &kCartello, &kCodice,   &kRipetizione,  &kCambio,  &kCippo,
    &kQuota,      &kPendenza, &kVelocita, &kAderenza,     &kCursore};

/// What only the route viewer draws: the fastest run and the timetable.
inline constexpr const Voce* kSoloVista[] = {&kCorsa, &kOrario};

}  // namespace tavolozza

#endif  // PERCORSO_TAVOLOZZA_H_
