// How the run replaces its files when the disk fails: every earlier file keeps
// its bytes unless its new version was complete, the compiled files go as one
// set, no temporary file remains and the report says what was kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "driver/esito_json.h"
#include "driver/form1.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::FinestraRegistrata;

namespace {

using Operazione = MemoryDisk::Operazione;
using Files = std::map<std::string, std::string>;

constexpr char kCartella[] = "/cartella";

/// The eight files of the built-in run, in the order in which it writes
/// them: the five text sources, then the geometry, station and cell files.
std::vector<std::string> uscite() {
  const ContestoEsecuzione s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, kCartella, nullptr);
  return {s.percorso(s.nome_linea()),         s.percorso(s.nome_treno()),  s.percorso(s.nome_note()),
          s.percorso(s.nome_rallentamenti()), s.percorso(s.nome_scheda()), s.percorso(s.nome_geometria()),
          s.percorso(s.nome_stazioni()),      s.percorso(s.nome_celle())};
}

/// The built-in run's scenario in the folder on |disco|.
Scenario incorporato(MemoryDisk& disco) {
  return Scenario(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, kCartella, &disco);
}

/// The built-in run on |disco|; with |rilascia| the profile goes into its
/// file while it is computed, as the program runs.
Esito corsa(Scenario& s, bool rilascia = false) {
  FinestraRegistrata finestra;
  s.rilascia_profilo = rilascia;
  return esegui([&] { Form_Load(s, finestra); });
}

/// The new version of every output: what a complete run leaves, and the
/// descriptions as its writers write them.
const Files& nuovi() {
  static const Files files = [] {
    MemoryDisk disco;
    Scenario s = incorporato(disco);
    corsa(s);
    MemoryDisk sorgenti;
    s.disco = &sorgenti;
    scrivi_sorgenti(s);
    for (const std::string& nome : {s.nome_linea(), s.nome_treno()})
      disco.files[s.percorso(nome)] = sorgenti.files.at(s.percorso(nome));
    return disco.files;
  }();
  return files;
}

/// An earlier run's files, of another scenario, under the same names.
const Files& precedenti() {
  static const Files files = [] {
    Files files;
    for (const auto& file : testing_support::file_precedenti())
      files[std::string(kCartella) + "/" + file.first] = file.second;
    return files;
  }();
  return files;
}

std::vector<std::string> temporanei(const Files& files) {
  std::vector<std::string> nomi;
  for (const auto& file : files) {
    const std::string nome = file.first.substr(file.first.rfind('/') + 1);
    if (IsTempName(nome)) nomi.push_back(nome);
  }
  return nomi;
}

/// Checks every output against |attese|, one letter per output in the order
/// of uscite(): n its new version, p its earlier one, - missing.
void controlla_uscite(const Files& files, const std::string& attese) {
  const std::vector<std::string> nomi = uscite();
  for (size_t i = 0; i < nomi.size(); ++i) {
    auto trovato = files.find(nomi[i]);
    const std::string stato =
        trovato == files.end()                                                            ? "-"
        : trovato->second == nuovi().at(nomi[i])                                          ? "n"
        : precedenti().count(nomi[i]) != 0 && trovato->second == precedenti().at(nomi[i]) ? "p"
                                                                                          : "?";
    EXPECT_EQ(stato, attese.substr(i, 1)) << nomi[i];
  }
}

/// How many writes a run makes into the geometry file's temporary file when
/// the profile goes there while it is computed.
int scritture_geometria() {
  MemoryDisk disco;
  Scenario s = incorporato(disco);
  corsa(s, true);
  const std::string temp = TempName(s.nome_geometria(), "");
  const std::string voce = "scrivi " + temp.substr(0, temp.size() - 4);
  return static_cast<int>(std::count_if(disco.registro.begin(), disco.registro.end(),
                                        [&](const std::string& v) { return v.rfind(voce, 0) == 0; }));
}

TEST(Sostituzione, TheEarlierFilesAreTheOtherScenariosAndDifferFromTheNewOnes) {
  for (const std::string& nome : uscite()) {
    if (precedenti().count(nome) == 0) continue;
    EXPECT_NE(precedenti().at(nome), nuovi().at(nome)) << nome;
  }
  EXPECT_EQ(precedenti().size(), 6u);
  EXPECT_EQ(nuovi().size(), 8u);
}

TEST(Sostituzione, AFailingOperationKeepsEveryFileThatWasNotWrittenWhole) {
  struct Caso {
    const char* nome;
    Operazione operazione;
    std::string path;  // an output, or the folder
    int volta;
    const char* attese;  // as controlla_uscite reads them
    const char* conservato;
  };
  const std::vector<std::string> u = uscite();
  const char* invariati = kPrecedentiInvariati;
  std::vector<Caso> casi;
  // Every step of writing each output: its temporary file cannot be made,
  // a write fills the disk halfway, the flush or the rename fails.
  const struct {
    size_t uscita;
    const char* attese;
  } passi[] = {
      // The descriptions written before the failure go with it.
      {0, "--pppppp"},
      {1, "--pppppp"},
      {2, "--pppppp"},
      {3, "--nppppp"},
      {4, "--nnpppp"},
      // The compiled files: the documents are new and the descriptions gone,
      // the three compiled files all earlier.
      {5, "--nnnppp"},
      {6, "--nnnppp"},
      {7, "--nnnppp"},
  };
  const struct {
    Operazione operazione;
    const char* nome;
  } operazioni[] = {{Operazione::kApri, "open"},
                    {Operazione::kScrivi, "write"},
                    {Operazione::kRegistra, "flush"},
                    {Operazione::kRinomina, "rename"}};
  for (const auto& passo : passi)
    for (const auto& op : operazioni) {
      // The descriptions, which the run deletes, are never flushed.
      if (op.operazione == Operazione::kRegistra && passo.uscita < 2) continue;
      casi.push_back({op.nome, op.operazione, u[passo.uscita], 1, passo.attese, invariati});
    }
  // The geometry file written while the profile is computed: the second
  // write (the first of the y part), and the last, when the file is closed.
  casi.push_back({"write", Operazione::kScrivi, u[5], 2, "--nnnppp", invariati});
  casi.push_back({"write", Operazione::kScrivi, u[5], scritture_geometria(), "--nnnppp", invariati});
  // A description that cannot be deleted ends the run, and no compiled file
  // is touched; the run takes away what is left of the descriptions (here
  // the second try succeeds).
  casi.push_back({"remove", Operazione::kCancella, u[0], 1, "--nnnppp", invariati});
  casi.push_back({"remove", Operazione::kCancella, u[1], 1, "--nnnppp", invariati});
  // The folder's one flush, after the compiled set (the documents are
  // flushed before their renames, their folder with the set's): the files
  // renamed are in place.
  const char* a_posto = "al loro posto";
  casi.push_back({"folder flush", Operazione::kRegistra, kCartella, 1, "--nnnnnn", a_posto});

  for (const Caso& caso : casi) {
    for (bool rilascia : {false, true}) {
      if (!rilascia && caso.volta > 1) continue;  // the profile kept whole is one write
      SCOPED_TRACE(std::string(caso.nome) + " of " + caso.path + " #" + std::to_string(caso.volta) +
                   (rilascia ? ", profile written while computed" : ""));
      MemoryDisk disco;
      disco.files = precedenti();
      disco.guasti = {{caso.operazione, caso.path, caso.volta}};
      Scenario s = incorporato(disco);
      const Esito esito = corsa(s, rilascia);
      EXPECT_EQ(esito.tipo, Esito::kGuasto);
      EXPECT_EQ(esito.stato_uscita(s), 1);
      EXPECT_NE(esito.messaggio.find(caso.path), std::string::npos) << esito.messaggio;
      EXPECT_NE(esito.messaggio.find(caso.conservato), std::string::npos) << esito.messaggio;
      const std::string rapporto = rapporto_fine(s, esito, "compila_scenario");
      EXPECT_EQ(rapporto.rfind("compila_scenario: impossibile ", 0), 0u) << rapporto;
      EXPECT_NE(esito_json(s, esito).find("\"outcome\":\"failure\""), std::string::npos);
      controlla_uscite(disco.files, caso.attese);
      EXPECT_EQ(temporanei(disco.files), std::vector<std::string>{});
      ASSERT_FALSE(disco.registro.empty());
      EXPECT_EQ(disco.registro.front(), std::string("blocca ") + kCartella);
      EXPECT_EQ(disco.registro.back(), std::string("sblocca ") + kCartella);
    }
  }
}

TEST(Sostituzione, TheCompiledFilesAreAllWrittenAndFlushedBeforeTheFirstRename) {
  for (bool rilascia : {false, true}) {
    SCOPED_TRACE(rilascia ? "profile written while computed" : "profile kept whole");
    MemoryDisk disco;
    disco.files = precedenti();
    Scenario s = incorporato(disco);
    ASSERT_EQ(corsa(s, rilascia).tipo, Esito::kScritto);
    controlla_uscite(disco.files, "--nnnnnn");
    EXPECT_EQ(temporanei(disco.files), std::vector<std::string>{});

    const std::vector<std::string> u = uscite();
    auto nome = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    auto posizione = [&](const std::string& voce) {
      auto trovata = std::find(disco.registro.begin(), disco.registro.end(), voce);
      EXPECT_NE(trovata, disco.registro.end()) << voce;
      return trovata - disco.registro.begin();
    };
    // The step that renames the first compiled file, and what stands before it.
    auto rinomina_geometria = [&](const std::string& v) {
      return v.rfind("rinomina ", 0) == 0 && v.find(" > " + nome(u[5])) != std::string::npos;
    };
    auto prima_rinomina = std::find_if(disco.registro.begin(), disco.registro.end(), rinomina_geometria);
    ASSERT_NE(prima_rinomina, disco.registro.end());
    const std::vector<std::string> prima(disco.registro.begin(), prima_rinomina);
    for (size_t i = 5; i < 8; ++i) {
      const std::string temp = TempName(nome(u[i]), "");  // ".compila.NAME." up to the number
      const std::string radice = temp.substr(0, temp.size() - 4);
      for (const char* passo : {"crea ", "scrivi ", "registra "}) {
        const bool fatto = std::any_of(prima.begin(), prima.end(),
                                       [&](const std::string& v) { return v.rfind(passo + radice, 0) == 0; });
        EXPECT_TRUE(fatto) << passo << radice;
      }
    }
    // The three renames follow one another, then the journal's mark that the
    // set is being renamed goes, then the folder is flushed.
    const auto i = prima_rinomina - disco.registro.begin();
    ASSERT_LT(static_cast<size_t>(i + 4), disco.registro.size());
    EXPECT_NE(disco.registro[i + 1].find(" > " + nome(u[6])), std::string::npos);
    EXPECT_NE(disco.registro[i + 2].find(" > " + nome(u[7])), std::string::npos);
    EXPECT_EQ(disco.registro[i + 3].rfind("cancella .compila.", 0), 0u) << disco.registro[i + 3];
    EXPECT_NE(disco.registro[i + 3].find(".insieme"), std::string::npos) << disco.registro[i + 3];
    EXPECT_EQ(disco.registro[i + 4], std::string("registra cartella ") + kCartella);
    // The folder is held from before the first file to after the last.
    EXPECT_EQ(posizione(std::string("blocca ") + kCartella), 0);
    EXPECT_EQ(posizione(std::string("pulisci ") + kCartella), 1);
    EXPECT_EQ(disco.registro.back(), std::string("sblocca ") + kCartella);
  }
}

TEST(Sostituzione, ARunRemovesTheTemporaryFilesOfAKilledOneAndNothingElse) {
  MemoryDisk disco;
  disco.files = precedenti();
  const std::string avanzo = std::string(kCartella) + "/" + TempName("Prova.sim", "99-3");
  const std::string altrove = "/altra/" + TempName("Prova.sim", "99-4");
  const std::string estraneo = std::string(kCartella) + "/appunti.tmp";
  for (const std::string& path : {avanzo, altrove, estraneo}) disco.files[path] = "x";
  Scenario s = incorporato(disco);
  ASSERT_EQ(corsa(s).tipo, Esito::kScritto);
  EXPECT_EQ(disco.files.count(avanzo), 0u);
  EXPECT_EQ(disco.files.count(altrove), 1u);
  EXPECT_EQ(disco.files.count(estraneo), 1u);
}

/// The states of the outputs as controlla_uscite names them.
std::string stati(const Files& files) {
  std::string lettere;
  for (const std::string& nome : uscite()) {
    auto trovato = files.find(nome);
    lettere += trovato == files.end()                                                      ? '-'
               : trovato->second == nuovi().at(nome)                                       ? 'n'
               : precedenti().count(nome) != 0 && trovato->second == precedenti().at(nome) ? 'p'
                                                                                           : '?';
  }
  return lettere;
}

TEST(Sostituzione, AfterAKillAtEveryChangeTheNextRunPutsTheEarlierSetBackBeforeItFails) {
  // How many changes a whole run makes.
  int cambi;
  {
    MemoryDisk disco;
    disco.files = precedenti();
    Scenario s = incorporato(disco);
    ASSERT_EQ(corsa(s, true).tipo, Esito::kScritto);
    cambi = disco.cambi;
  }
  const std::string cella = uscite()[7];
  int misti = 0;
  for (int k = 0; k < cambi; ++k) {
    SCOPED_TRACE("killed at change " + std::to_string(k));
    MemoryDisk disco;
    disco.files = precedenti();
    disco.uccidi_dopo = k;
    Scenario ucciso = incorporato(disco);
    EXPECT_THROW(corsa(ucciso, true), MemoryDisk::Ucciso);
    const std::string dopo = stati(disco.files);
    EXPECT_EQ(dopo.find('?'), std::string::npos) << dopo;
    const std::string compilati = dopo.substr(5);
    if (compilati != "ppp" && compilati != "nnn") ++misti;

    // The next run fails at its last compiled file: what the folder holds of
    // the compiled set is one set, the earlier or the new one, whole.
    MemoryDisk poi;
    poi.files = disco.files;
    poi.guasti = {{Operazione::kScrivi, cella, 1}};
    Scenario fallito = incorporato(poi);
    EXPECT_EQ(corsa(fallito, true).tipo, Esito::kGuasto);
    const std::string insieme = stati(poi.files).substr(5);
    EXPECT_TRUE(insieme == "ppp" || insieme == "nnn") << dopo << " then " << insieme;
    // (A set killed after its last rename but before its journal said so
    // goes back to the earlier files, whole.)
    if (compilati == "ppp") {
      EXPECT_EQ(insieme, "ppp");
    }
    EXPECT_EQ(temporanei(poi.files), std::vector<std::string>{});

    // And one that ends leaves the new set and nothing else.
    poi.guasti.clear();
    Scenario intero = incorporato(poi);
    EXPECT_EQ(corsa(intero, true).tipo, Esito::kScritto);
    controlla_uscite(poi.files, "--nnnnnn");
    EXPECT_EQ(poi.files.size(), 6u);
  }
  // The kills between the renames of the set left it mixed.
  EXPECT_EQ(misti, 2);
}

TEST(Sostituzione, TheReportOfAFailureNamesTheOutputsNowNewAndThoseAsBefore) {
  const std::vector<std::string> u = uscite();
  auto nome = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  auto json_nomi = [&](size_t da, size_t a) {
    std::string lista;
    for (size_t i = da; i < a; ++i) lista += (lista.empty() ? "\"" : ",\"") + nome(u[i]) + "\"";
    return "[" + lista + "]";
  };
  auto testo_nomi = [&](size_t da, size_t a) {
    std::string lista;
    for (size_t i = da; i < a; ++i) lista += (lista.empty() ? "" : ", ") + nome(u[i]);
    return lista;
  };
  const struct {
    const char* nome;
    MemoryDisk::Guasto guasto;
    size_t nuovi;               // the outputs from u[2] up to this one are new, the others as before
    std::string rapporto_dopo;  // what the report says after the failure's cause
  } casi[] = {
      {"the first document", {Operazione::kScrivi, u[2], 1}, 2, std::string("; ") + kPrecedentiInvariati},
      {"the second document",
       {Operazione::kScrivi, u[3], 1},
       3,
       "; ora nuovi: " + testo_nomi(2, 3) + "; rimasti come prima: " + testo_nomi(3, 8)},
      {"the cell file",
       {Operazione::kScrivi, u[7], 1},
       5,
       "; ora nuovi: " + testo_nomi(2, 5) + "; rimasti come prima: " + testo_nomi(5, 8)},
      {"the folder after the compiled set",
       {Operazione::kRegistra, kCartella, 1},
       8,
       "; i file nuovi sono al loro posto, ma il disco non ha confermato di averli registrati"
       "; ora nuovi: " +
           testo_nomi(2, 8)},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    MemoryDisk disco;
    disco.files = precedenti();
    disco.guasti = {caso.guasto};
    Scenario s = incorporato(disco);
    const Esito esito = corsa(s, true);
    ASSERT_EQ(esito.tipo, Esito::kGuasto);
    const std::string rapporto = rapporto_fine(s, esito, "compila_scenario");
    EXPECT_EQ(rapporto.substr(rapporto.find(')') + 1), caso.rapporto_dopo) << rapporto;
    const std::string json = esito_json(s, esito);
    const std::string fine =
        ",\"sostituiti\":" + json_nomi(2, caso.nuovi) + ",\"invariati\":" + json_nomi(caso.nuovi, 8) + "}";
    ASSERT_GE(json.size(), fine.size());
    EXPECT_EQ(json.substr(json.size() - fine.size()), fine) << json;
    EXPECT_NE(json.find(caso.rapporto_dopo), std::string::npos) << json;
  }
}

TEST(Sostituzione, EachOutputIsFlushedOnceTheDescriptionsNeverAndTheFolderOnceAtTheEnd) {
  const std::vector<std::string> u = uscite();
  auto nome = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  const struct {
    const char* nome;
    std::vector<MemoryDisk::Guasto> guasti;
    size_t flush_attesi;  // of the outputs from u[2] on, in order
  } casi[] = {
      {"a whole run", {}, 6},
      // The compiled set fails before its renames: the documents stay, and
      // the run still flushes their folder, once, as it ends.
      {"the cell file cannot be written", {{Operazione::kScrivi, u[7], 1}}, 3},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    MemoryDisk disco;
    disco.files = precedenti();
    disco.guasti = caso.guasti;
    Scenario s = incorporato(disco);
    corsa(s, true);
    std::vector<std::string> flush;
    for (const std::string& voce : disco.registro)
      if (voce.rfind("registra ", 0) == 0) flush.push_back(voce);
    ASSERT_EQ(flush.size(), caso.flush_attesi + 1) << testing::PrintToString(disco.registro);
    for (size_t i = 0; i < caso.flush_attesi; ++i) {
      const std::string temp = TempName(nome(u[2 + i]), "");
      EXPECT_EQ(flush[i].rfind("registra " + temp.substr(0, temp.size() - 4), 0), 0u) << flush[i];
    }
    EXPECT_EQ(flush.back(), std::string("registra cartella ") + kCartella);
  }
}

}  // namespace
