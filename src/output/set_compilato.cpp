/*
 * Loads the files of one compiled set and keeps each decoded value beside its path.
 * leggi_set_compilato builds the three paths and passes them on to leggi_file_del_set, where the
 * kind chooses the decoder. Disk failures pass through unchanged, while a decoder's refusal is
 * rethrown with kind, path and size.
 */
#include "output/set_compilato.h"

#include "model/nomi_file.h"
#include "platform/percorsi.h"

namespace {

std::string ultima_parte(const std::string& percorso) {
  const size_t barra = percorso.find_last_of("/\\");
  return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

/// The bytes of |percorso|; a folder is refused before it is opened.
std::string bytes_del_file(Disk& disco, const std::string& percorso) {
  if (disco.Kind(percorso) == Genere::kCartella)
    throw FileError(percorso, "impossibile leggere", "e' una cartella, non un file");
  return disco.Read(percorso);
}

/// Reads the file |percorso| of kind |tipo| and decodes it with |decodifica|.
template <typename Decodifica>
auto decodificato(Disk& disco, const std::string& percorso, TipoFile tipo, Decodifica decodifica) {
  // The read stays outside the try, so a FileError passes as it is; bytes is declared there too,
  // so the handler can still give its size.
  const std::string bytes = bytes_del_file(disco, percorso);
  try {
    return decodifica(bytes);
  } catch (const FileRifiutato& e) {
    throw FileCompilatoRifiutato(tipo, percorso, bytes.size(), e.what());
  }
}

}  // namespace

// The pointers lead into this set's own optionals, so the set must outlive the result.
InsiemeCompilato SetCompilato::insieme(bool solo_nomi) const {
  auto nome = [solo_nomi](const std::string& f) { return solo_nomi ? ultima_parte(f) : f; };
  InsiemeCompilato i;
  if (tabella) i.tabella = &*tabella;
  i.nome_tabella = nome(file_tabella);
  if (celle) i.celle = &*celle;
  i.nome_celle = nome(file_celle);
  if (geometria) i.geometria = &*geometria;
  i.nome_geometria = nome(file_geometria);
  return i;
}

// Decoding ends before the first assignment, which is why a throw leaves both the old value and
// the old path.
void leggi_file_del_set(Disk& disco, const std::string& percorso, TipoFile tipo, SetCompilato* set) {
  switch (tipo) {
    case TipoFile::kStazioni:
      set->tabella = decodificato(disco, percorso, tipo, decodifica_stazioni);
      set->file_tabella = percorso;
      break;
    case TipoFile::kCelle:
      set->celle = decodificato(disco, percorso, tipo, decodifica_celle);
      set->file_celle = percorso;
      break;
    case TipoFile::kGeometria:
      set->geometria = decodificato(disco, percorso, tipo, decodifica_geometria);
      set->file_geometria = percorso;
      break;
  }
}

SetCompilato leggi_set_compilato(Disk& disco, const std::string& cartella, const std::string& nome_scenario,
                                 const std::string& numero_treno) {
  SetCompilato set;
  auto percorso = [&](FileScenario f) {
    return percorsi::unisci(cartella, nome_file(f, nome_scenario, numero_treno));
  };
  // All paths are set before any reading, so a geometry file that is not there still has its name.
  set.file_tabella = percorso(FileScenario::kStazioni);
  set.file_celle = percorso(FileScenario::kCelle);
  set.file_geometria = percorso(FileScenario::kGeometria);
  leggi_file_del_set(disco, set.file_tabella, TipoFile::kStazioni, &set);
  leggi_file_del_set(disco, set.file_celle, TipoFile::kCelle, &set);
  // Only the geometry may be missing: a folder by its name is skipped here, before bytes_del_file
  // could refuse it.
  if (disco.Kind(set.file_geometria) == Genere::kFile)
    leggi_file_del_set(disco, set.file_geometria, TipoFile::kGeometria, &set);
  return set;
}
