#include "platform/entrata.h"

#include <windows.h>

namespace entrata {

namespace {

HANDLE ingresso() { return GetStdHandle(STD_INPUT_HANDLE); }

}  // namespace

bool pronta(int millisecondi) {
  // An editor starts the server with a pipe; anything else (a file, a
  // console) is taken as always ready and the read waits.
  const HANDLE h = ingresso();
  if (GetFileType(h) != FILE_TYPE_PIPE) return true;
  const ULONGLONG fine = GetTickCount64() + static_cast<ULONGLONG>(millisecondi);
  for (;;) {
    DWORD disponibili = 0;
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &disponibili, nullptr)) return true;
    if (disponibili > 0) return true;
    if (GetTickCount64() >= fine) return false;
    Sleep(1);
  }
}

size_t leggi(char* dove, size_t quanti) {
  DWORD letti = 0;
  if (!ReadFile(ingresso(), dove, static_cast<DWORD>(quanti), &letti, nullptr)) return 0;
  return letti;
}

bool scrivi_uscita(const char* bytes, size_t quanti) {
  const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  while (quanti > 0) {
    DWORD scritti = 0;
    if (!WriteFile(h, bytes, static_cast<DWORD>(quanti), &scritti, nullptr) || scritti == 0) return false;
    bytes += scritti;
    quanti -= scritti;
  }
  return true;
}

}  // namespace entrata
