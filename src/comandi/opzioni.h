#ifndef COMANDI_OPZIONI_H_
#define COMANDI_OPZIONI_H_

// The reader of a command's options: each option is declared once with the
// place its value goes, and the words are read in their order, so that the
// first wrong one is the one refused.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// What the reader made of a command line.
struct Lettura {
  /// "" when every word was taken; otherwise the refusal, in words.
  std::string problema;
  /// The option that ends the reading at once (--help, ...); "" for none.
  std::string fermata;
  bool ok() const { return problema.empty() && fermata.empty(); }
};

/// The phrasing of the reader's own refusals, for the commands that word
/// them differently.
struct Parole {
  std::string vuole_valore = " vuole un valore";     // after the option's name
  std::string sconosciuta = "opzione sconosciuta ";  // before the word
};

class LettoreOpzioni {
 public:
  /// Takes a value and gives "" or the refusal of it.
  using Prendi = std::function<std::string(const std::string& valore)>;

  explicit LettoreOpzioni(Parole parole = {}) : parole_(std::move(parole)) {}

  /// An option without a value that sets |dove| (nullptr: accepted and
  /// ignored).
  LettoreOpzioni& segno(const std::string& nome, bool* dove);
  /// An option that ends the reading when met: Lettura::fermata names it.
  LettoreOpzioni& fermata(const std::string& nome);
  /// An option with a value, stored in |dove|.
  LettoreOpzioni& valore(const std::string& nome, std::string* dove);
  /// An option with a value, handed to |prendi|.
  LettoreOpzioni& valore(const std::string& nome, Prendi prendi);
  /// The words that are no option go to |dove|, at most |massimo| of them;
  /// one more is refused with |oltre|, unless the last one taken is empty:
  /// an empty word holds no place, the next word takes it. Without
  /// posizionali such a word is refused as an unknown option.
  LettoreOpzioni& posizionali(std::vector<std::string>* dove, size_t massimo, const std::string& oltre);

  /// Reads |args| (the words after the command's name).
  Lettura leggi(const std::vector<std::string>& args) const;

 private:
  struct Opzione {
    std::string nome;
    enum class Tipo { kSegno, kFermata, kValore } tipo;
    bool* segno = nullptr;
    Prendi prendi;
  };
  const Opzione* trova(const std::string& nome) const;

  Parole parole_;
  std::vector<Opzione> opzioni_;
  std::vector<std::string>* posizionali_ = nullptr;
  size_t massimo_ = 0;
  std::string oltre_;
};

/// The two options of a scenario's identity, --scenario NAME and --train
/// NUMBER (or |nome_opzione| / |treno_opzione|), each refused when it breaks
/// the rules of the names ("--scenario: ...").
void identita_controllata(LettoreOpzioni* lettore, std::string* nome, std::string* treno,
                          const std::string& nome_opzione = "--scenario",
                          const std::string& treno_opzione = "--train");

/// -o FOLDER, where a command writes; an empty name is refused (the
/// current folder is "-o .").
void cartella_di_uscita(LettoreOpzioni* lettore, std::string* uscita);

/// True when |args| holds |parola| anywhere: a command that asks for JSON
/// has its refused command line printed as JSON too.
bool chiede(const std::vector<std::string>& args, const std::string& parola);

#endif  // COMANDI_OPZIONI_H_
