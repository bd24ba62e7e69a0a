#ifndef SOURCES_WRITER_H_
#define SOURCES_WRITER_H_

#include <string_view>

#include "model/contesto_esecuzione.h"

/// The five writers: each writes its built-in list as a text file into the
/// scenario's folder, replacing any earlier file of the same name.
void dati_linea(ContestoEsecuzione& s);
void dati_treno(ContestoEsecuzione& s);
void dati_note(ContestoEsecuzione& s);
void dati_rallentamenti(ContestoEsecuzione& s);
void dati_scheda(ContestoEsecuzione& s);

/// All five, in the run's order.
void scrivi_sorgenti(ContestoEsecuzione& s);

/// Flushes the scenario's folder when files were renamed into it that no
/// flush of the folder has made durable yet (the documents of a run that
/// ended before its compiled set).
void registra_cartella_rimasta(ContestoEsecuzione& s);

/// Writes |testo| (UTF-8, a list line per text line) to the file |nome|,
/// to last as |durata| says.
void scrivi_lista(ContestoEsecuzione& s, const std::string& nome, std::string_view testo,
                  FileSet::Durata durata = FileSet::kDurevole);

#endif  // SOURCES_WRITER_H_
