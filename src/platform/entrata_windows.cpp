#include "platform/entrata.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace entrata {

namespace {

// A thread of its own reads the standard input into a buffer, whatever the
// handle is (a pipe, a file, a console, a pipe that another system's layer
// presents): waiting with a time limit is then waiting on an event.
struct Ingresso {
  CRITICAL_SECTION sezione;
  HANDLE evento = nullptr;  // set while bytes or the end wait to be taken
  std::string bytes;
  bool fine = false;
};

DWORD WINAPI leggi_sempre(void* parametro) {
  Ingresso* in = static_cast<Ingresso*>(parametro);
  const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  static char blocco[1 << 16];
  for (;;) {
    DWORD letti = 0;
    const BOOL ok = ReadFile(h, blocco, sizeof blocco, &letti, nullptr);
    EnterCriticalSection(&in->sezione);
    if (!ok || letti == 0)
      in->fine = true;
    else
      in->bytes.append(blocco, letti);
    SetEvent(in->evento);
    const bool finito = in->fine;
    LeaveCriticalSection(&in->sezione);
    if (finito) return 0;
  }
}

Ingresso& ingresso() {
  static Ingresso* in = [] {
    Ingresso* nuovo = new Ingresso;
    InitializeCriticalSection(&nuovo->sezione);
    nuovo->evento = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, leggi_sempre, nuovo, 0, nullptr));
    return nuovo;
  }();
  return *in;
}

bool disponibile(Ingresso& in) {
  EnterCriticalSection(&in.sezione);
  const bool si = !in.bytes.empty() || in.fine;
  LeaveCriticalSection(&in.sezione);
  return si;
}

}  // namespace

bool pronta(int millisecondi) {
  Ingresso& in = ingresso();
  if (disponibile(in)) return true;
  WaitForSingleObject(in.evento, millisecondi < 0 ? INFINITE : static_cast<DWORD>(millisecondi));
  return disponibile(in);
}

size_t leggi(char* dove, size_t quanti) {
  Ingresso& in = ingresso();
  for (;;) {
    EnterCriticalSection(&in.sezione);
    if (!in.bytes.empty()) {
      const size_t n = quanti < in.bytes.size() ? quanti : in.bytes.size();
      std::memcpy(dove, in.bytes.data(), n);
      in.bytes.erase(0, n);
      if (in.bytes.empty() && !in.fine) ResetEvent(in.evento);
      LeaveCriticalSection(&in.sezione);
      return n;
    }
    if (in.fine) {
      LeaveCriticalSection(&in.sezione);
      return 0;
    }
    ResetEvent(in.evento);
    LeaveCriticalSection(&in.sezione);
    WaitForSingleObject(in.evento, INFINITE);
  }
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
