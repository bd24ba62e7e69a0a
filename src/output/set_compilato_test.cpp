#include "output/set_compilato.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/percorsi.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

namespace {

/// The files of a folder in memory, and the paths read from it in order.
struct CartellaInMemoria {
  std::map<std::string, std::string> file;
  std::vector<std::string> letti;
  AccessoFile accesso() {
    return {[this](const std::string& p) { return file.count(p) != 0; },
            [this](const std::string& p) {
              letti.push_back(p);
              if (file.count(p) == 0) throw std::runtime_error("manca " + p);
              return file.at(p);
            }};
  }
};

/// The compiled set of the test case, under "d".
CartellaInMemoria set_del_caso() {
  testing_support::Compilazione c;
  testing_support::compila_caso_di_prova(c);
  CartellaInMemoria m;
  for (const char* nome : {"Prova_1.sim", "Prova_1.dat", "Prova_linea.dat"})
    m.file[percorsi::unisci("d", nome)] = c.leggi(nome);
  return m;
}

TEST(SetCompilato, ReadsTheThreeFilesOfTheIdentityInOrder) {
  CartellaInMemoria m = set_del_caso();
  const SetCompilato set = leggi_set_compilato("d", "Prova", "1", m.accesso());
  ASSERT_TRUE(set.tabella && set.celle && set.geometria);
  EXPECT_EQ(set.celle->size(), 541u);
  EXPECT_EQ(m.letti, (std::vector<std::string>{percorsi::unisci("d", "Prova_1.sim"),
                                               percorsi::unisci("d", "Prova_1.dat"),
                                               percorsi::unisci("d", "Prova_linea.dat")}));
  EXPECT_EQ(discordanza_insieme(set.insieme()), "");
  EXPECT_EQ(set.insieme().nome_celle, percorsi::unisci("d", "Prova_1.dat"));
  EXPECT_EQ(set.insieme(true).nome_geometria, "Prova_linea.dat");
}

TEST(SetCompilato, WithoutTheGeometryFileTheSetHasNone) {
  CartellaInMemoria m = set_del_caso();
  m.file.erase(percorsi::unisci("d", "Prova_linea.dat"));
  const SetCompilato set = leggi_set_compilato("d", "Prova", "1", m.accesso());
  EXPECT_FALSE(set.geometria);
  EXPECT_EQ(set.insieme().geometria, nullptr);
  EXPECT_EQ(m.letti.size(), 2u);
}

TEST(SetCompilato, ARefusedFileIsToldWithItsKindPathAndSize) {
  CartellaInMemoria m = set_del_caso();
  m.file[percorsi::unisci("d", "Prova_1.dat")].resize(100);
  try {
    leggi_set_compilato("d", "Prova", "1", m.accesso());
    FAIL() << "a cell file of 100 bytes was taken";
  } catch (const FileCompilatoRifiutato& e) {
    EXPECT_EQ(e.tipo(), TipoFile::kCelle);
    EXPECT_EQ(e.percorso(), percorsi::unisci("d", "Prova_1.dat"));
    EXPECT_EQ(e.byte(), 100u);
    EXPECT_NE(std::string(e.what()), "");
  }
}

TEST(SetCompilato, WhatTheAccessThrowsPassesBeforeAnyLaterFileIsRead) {
  CartellaInMemoria m = set_del_caso();
  m.file.erase(percorsi::unisci("d", "Prova_1.sim"));
  EXPECT_THROW(leggi_set_compilato("d", "Prova", "1", m.accesso()), std::runtime_error);
  EXPECT_EQ(m.letti.size(), 1u);
}

}  // namespace
