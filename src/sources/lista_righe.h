#ifndef SOURCES_LISTA_RIGHE_H_
#define SOURCES_LISTA_RIGHE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The line that ends every list; it is never written.
extern const char kRigaFine[];

/// ListaRighe is a writer's fixed list of lines: 1001 slots, the lines from
/// slot 0 up and the end line directly after the last of them.
class ListaRighe {
 public:
  static constexpr size_t kPosti = 1001;

  /// Fills the slots with |righe| and the end line after them. A list of
  /// more than 1000 lines does not fit: std::length_error.
  void riempi(const std::vector<std::string_view>& righe);

  std::string& operator[](size_t posto) { return posti_[posto]; }

  /// The file's bytes: every line up to the end line (never past the last
  /// slot), converted from UTF-8 to the code page, each followed by CR LF.
  std::string testo_file() const;

 private:
  std::array<std::string, kPosti> posti_;
};

/// Splits UTF-8 text of one line per text line (LF or CR LF) into lines.
std::vector<std::string_view> dividi_righe(std::string_view testo);

#endif  // SOURCES_LISTA_RIGHE_H_
