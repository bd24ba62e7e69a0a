#ifndef LSP_CARTELLE_H_
#define LSP_CARTELLE_H_

// The files the server serves: what each one is by its name, and the
// editor's names for them (file URIs).

#include <string>

/// What a file of a scenario or run folder holds.
enum class Ruolo { kLinea, kTreno, kScheda, kOrdine, kNote, kIdentita, kAltro };

/// A file as the server knows it.
struct FileServito {
  Ruolo ruolo = Ruolo::kAltro;
  bool esecuzione = false;  // a run folder's file (code page, run name)
  std::string cartella;     // the folder that holds it
  std::string prefisso;     // a run folder's "NOME_TRENO" (for the train's files), "NOME" for the line
};

/// |percorso| in the one form the server compares paths in: the system's
/// separators, no "." or ".." steps.
std::string percorso_normale(const std::string& percorso);

/// What the file |percorso| is, by its name.
FileServito file_servito(const std::string& percorso);

/// The path of a "file:" URI (percent escapes decoded); "" for another scheme.
std::string percorso_di_uri(const std::string& uri);

/// The "file:" URI of the absolute path |percorso|.
std::string uri_di_percorso(const std::string& percorso);

/// The path of the file of |ruolo| in the folder of |accanto| (another file
/// of the same folder); "" when the name cannot be known.
std::string percorso_del_ruolo(const FileServito& accanto, Ruolo ruolo);

#endif  // LSP_CARTELLE_H_
