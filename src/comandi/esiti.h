#ifndef COMANDI_ESITI_H_
#define COMANDI_ESITI_H_

// The exit statuses that scenario-tool's commands share, from sysexits;
// the statuses of one command alone (2 for faults, diff's 1) stay with it.

constexpr int kEsitoUso = 64;       // EX_USAGE: a wrong command line, a file given where a folder is wanted
constexpr int kEsitoDati = 65;      // EX_DATAERR: a folder with nothing to compile
constexpr int kEsitoMancante = 66;  // EX_NOINPUT: a folder or a description missing
constexpr int kEsitoEsiste = 73;    // EX_CANTCREAT: a file or folder there already

#endif  // COMANDI_ESITI_H_
