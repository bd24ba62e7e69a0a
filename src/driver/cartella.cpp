#include "driver/cartella.h"

#include <cstdio>

std::string messaggio_attesa(const std::string& programma, const std::string& cartella) {
  return programma + ": un'altra esecuzione sta lavorando nella cartella " + cartella +
         "; attendo che finisca";
}

std::unique_ptr<FolderLock> prendi_cartella(Disk& disco, const std::string& cartella,
                                            const std::string& programma) {
  std::unique_ptr<FolderLock> blocco = disco.LockFolder(cartella, [&] {
    std::fprintf(stderr, "%s\n", messaggio_attesa(programma, cartella).c_str());
    std::fflush(stderr);
  });
  // A compiled set that a killed run left midway goes back whole to its
  // earlier files before anything else: only then are the leftovers removed.
  FileSet::Recover(disco, cartella);
  disco.RemoveLeftovers(cartella);
  return blocco;
}
