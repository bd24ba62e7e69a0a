// leggi_console: runs a program in a console of its own and writes down, in
// UTF-8, the text that the console then shows, line by line, blanks at the
// ends of the lines left out: what a user in front of that console reads.
// scripts/windows.sh runs it under Wine to see the accents of the messages.
//
//   leggi_console TEXT_FILE PROGRAM [ARGUMENT...]
//
// Exit status: the program's; 70 when the console cannot be made or read,
// 64 for wrong arguments.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/env.h"
#include "platform/testo_windows.h"

namespace {

/// |argomento| quoted for a command line as the C library splits it again.
std::wstring tra_virgolette(const std::wstring& argomento) {
  std::wstring risultato = L"\"";
  size_t barre = 0;
  for (wchar_t c : argomento) {
    if (c == L'\\') {
      ++barre;
      continue;
    }
    risultato.append(c == L'"' ? barre * 2 + 1 : barre, L'\\');
    barre = 0;
    risultato += c;
  }
  risultato.append(barre * 2, L'\\');
  return risultato + L"\"";
}

/// The text of the console's screen buffer, one line per row.
bool testo_console(HANDLE schermo, std::string* testo) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(schermo, &info)) return false;
  const SHORT larghezza = info.dwSize.X;
  std::vector<wchar_t> riga(static_cast<size_t>(larghezza));
  std::vector<std::string> righe;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD letti = 0;
    if (!ReadConsoleOutputCharacterW(schermo, riga.data(), static_cast<DWORD>(larghezza), {0, y}, &letti))
      return false;
    std::wstring testo_riga(riga.data(), letti);
    testo_riga.erase(testo_riga.find_last_not_of(L' ') + 1);
    righe.push_back(testo_windows::utf8(testo_riga));
  }
  while (!righe.empty() && righe.back().empty()) righe.pop_back();
  for (const std::string& r : righe) *testo += r + "\n";
  return true;
}

int fallisce(const char* cosa) {
  std::fprintf(stderr, "leggi_console: %s (errore di sistema %lu)\n", cosa, GetLastError());
  return 70;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> argomenti = env::Arguments(argc, argv);
  if (argomenti.size() < 3) {
    std::fprintf(stderr, "uso: leggi_console FILE_TESTO PROGRAMMA [ARGOMENTO...]\n");
    return 64;
  }
  std::wstring riga_comando;
  for (size_t i = 2; i < argomenti.size(); ++i)
    riga_comando += (i > 2 ? L" " : L"") + tra_virgolette(testo_windows::largo(argomenti[i]));

  FreeConsole();
  if (!AllocConsole()) return fallisce("impossibile creare la console");
  SECURITY_ATTRIBUTES ereditabile = {sizeof ereditabile, nullptr, TRUE};
  HANDLE schermo = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &ereditabile, OPEN_EXISTING, 0, nullptr);
  HANDLE tastiera = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &ereditabile, OPEN_EXISTING, 0, nullptr);
  if (schermo == INVALID_HANDLE_VALUE || tastiera == INVALID_HANDLE_VALUE)
    return fallisce("impossibile aprire la console");
  // Wide enough that no message wraps.
  SetConsoleScreenBufferSize(schermo, {400, 300});

  STARTUPINFOW avvio = {};
  avvio.cb = sizeof avvio;
  avvio.dwFlags = STARTF_USESTDHANDLES;
  avvio.hStdInput = tastiera;
  avvio.hStdOutput = schermo;
  avvio.hStdError = schermo;
  PROCESS_INFORMATION processo = {};
  if (!CreateProcessW(nullptr, &riga_comando[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &avvio,
                      &processo))
    return fallisce("impossibile avviare il programma");
  WaitForSingleObject(processo.hProcess, INFINITE);
  DWORD stato = 0;
  GetExitCodeProcess(processo.hProcess, &stato);
  CloseHandle(processo.hThread);
  CloseHandle(processo.hProcess);

  std::string testo;
  if (!testo_console(schermo, &testo)) return fallisce("impossibile leggere la console");
  try {
    RealDisk().Create(argomenti[1], testo);
  } catch (const FileError&) {
    return fallisce("impossibile scrivere il testo");
  }
  return static_cast<int>(stato);
}
