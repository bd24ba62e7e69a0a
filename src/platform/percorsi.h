#ifndef PLATFORM_PERCORSI_H_
#define PLATFORM_PERCORSI_H_

#include <filesystem>
#include <string>

/// Paths are UTF-8 text everywhere in the programs. The standard library's
/// paths take and give text in the system's narrow encoding, which on Windows
/// is a code page that lacks most characters (and the C library's, in which
/// even a Windows-1252 byte does not mean what it means there); these turn
/// UTF-8 into a path and back with nothing lost. On POSIX systems both are the
/// bytes unchanged.
namespace percorsi {

inline std::filesystem::path da_testo(const std::string& utf8) { return std::filesystem::u8path(utf8); }

inline std::string in_testo(const std::filesystem::path& percorso) { return percorso.u8string(); }

/// |cartella| / |nome|, as the standard library joins them.
inline std::string unisci(const std::string& cartella, const std::string& nome) {
  return in_testo(da_testo(cartella) / da_testo(nome));
}

/// The folder part of |percorso| as the standard library takes it apart
/// ("" for a bare name).
inline std::string cartella_di(const std::string& percorso) {
  return in_testo(da_testo(percorso).parent_path());
}

/// The name part of |percorso|, after its folder.
inline std::string nome_di(const std::string& percorso) { return in_testo(da_testo(percorso).filename()); }

/// |percorso| written plainly: no "." parts, each ".." taken away with the
/// part before it, the separators the system's own.
inline std::string normale(const std::string& percorso) {
  return in_testo(da_testo(percorso).lexically_normal());
}

}  // namespace percorsi

#endif  // PLATFORM_PERCORSI_H_
