// The Windows platform layer: the program folder from the running module's
// path, "\" between folder and file name, the arguments from the wide command
// line, the console set to UTF-8, and the progress window Form1 with its label
// Label1 drawn through the Win32 API. Text inside the programs is UTF-8 (file
// names included) and meets Windows through its wide-character calls.

// windows.h comes first: the other system headers need what it declares.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/env.h"
#include "platform/testo_windows.h"

namespace {

/// The title bar of the progress window and of every message box.
constexpr char kTitolo[] = "compila_scenario";
constexpr char kClasseForm1[] = "compila_scenario.Form1";

/// Form1's measures, in twips (1/1440 inch).
constexpr int kLarghezzaForm1 = 4200;  // client area
constexpr int kAltezzaForm1 = 2688;
constexpr int kSinistraLabel1 = 960;
constexpr int kAltoLabel1 = 960;
constexpr int kLarghezzaLabel1 = 2652;
constexpr int kAltezzaLabel1 = 792;

/// Label1's font: "MS Sans Serif", 24 point, bold, character set 0.
constexpr char kCarattereLabel1[] = "MS Sans Serif";
constexpr int kPuntiLabel1 = 24;
constexpr int kPesoLabel1 = FW_BOLD;  // 700

/// Pixels per logical inch of the screen, across and down.
struct Risoluzione {
  int x = 96;
  int y = 96;
};

Risoluzione RisoluzioneSchermo() {
  Risoluzione r;
  HDC schermo = GetDC(nullptr);
  if (schermo != nullptr) {
    r.x = GetDeviceCaps(schermo, LOGPIXELSX);
    r.y = GetDeviceCaps(schermo, LOGPIXELSY);
    ReleaseDC(nullptr, schermo);
  }
  return r;
}

/// |twips| in pixels at |dpi| dots per inch, to the nearest pixel.
int Pixel(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

LRESULT CALLBACK ProceduraForm1(HWND finestra, UINT messaggio, WPARAM w, LPARAM l) {
  // The run never hands control back, so no message reaches here during the
  // work except those that showing and painting the window send directly.
  return DefWindowProcA(finestra, messaggio, w, l);
}

bool RegistraClasse(HINSTANCE istanza) {
  WNDCLASSA classe = {};
  classe.lpfnWndProc = ProceduraForm1;
  classe.hInstance = istanza;
  classe.hCursor = LoadCursor(nullptr, IDC_ARROW);
  classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  classe.lpszClassName = kClasseForm1;
  return RegisterClassA(&classe) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

/// FinestraWin32 is Form1: a fixed window with a title bar and no buttons,
/// centred on the work area, holding the static control Label1.
class FinestraWin32 : public Window {
 public:
  FinestraWin32();
  ~FinestraWin32() override;

  void ShowProgress(const std::string& label) override;
  void ShowMessage(const std::string& message) override;
  void ShowFailure(const std::string& report) override;

 private:
  void Crea();

  HWND form1_ = nullptr;
  HWND label1_ = nullptr;
  HFONT carattere_ = nullptr;
};

FinestraWin32::FinestraWin32() { Crea(); }

FinestraWin32::~FinestraWin32() {
  if (form1_ != nullptr) DestroyWindow(form1_);
  if (carattere_ != nullptr) DeleteObject(carattere_);
}

/// Creates Form1 hidden, with Label1 in place. A window that cannot be made
/// leaves the run without one; the message boxes still work.
void FinestraWin32::Crea() {
  HINSTANCE istanza = GetModuleHandleA(nullptr);
  if (!RegistraClasse(istanza)) return;
  const Risoluzione dpi = RisoluzioneSchermo();

  const DWORD stile = WS_OVERLAPPED | WS_CAPTION;
  RECT bordi = {0, 0, Pixel(kLarghezzaForm1, dpi.x), Pixel(kAltezzaForm1, dpi.y)};
  AdjustWindowRectEx(&bordi, stile, FALSE, 0);
  const int larghezza = bordi.right - bordi.left;
  const int altezza = bordi.bottom - bordi.top;
  RECT lavoro = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &lavoro, 0);
  const int x = lavoro.left + (lavoro.right - lavoro.left - larghezza) / 2;
  const int y = lavoro.top + (lavoro.bottom - lavoro.top - altezza) / 2;

  form1_ = CreateWindowExA(0, kClasseForm1, kTitolo, stile, x, y, larghezza, altezza, nullptr, nullptr,
                           istanza, nullptr);
  if (form1_ == nullptr) return;
  label1_ =
      CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, Pixel(kSinistraLabel1, dpi.x),
                      Pixel(kAltoLabel1, dpi.y), Pixel(kLarghezzaLabel1, dpi.x), Pixel(kAltezzaLabel1, dpi.y),
                      form1_, reinterpret_cast<HMENU>(1), istanza, nullptr);
  carattere_ = CreateFontA(-MulDiv(kPuntiLabel1, dpi.y, 72), 0, 0, 0, kPesoLabel1, FALSE, FALSE, FALSE,
                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, kCarattereLabel1);
  if (label1_ != nullptr && carattere_ != nullptr)
    SendMessageA(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(carattere_), FALSE);
}

void FinestraWin32::ShowProgress(const std::string& label) {
  if (form1_ == nullptr) return;
  if (label1_ != nullptr) SetWindowTextW(label1_, testo_windows::largo(label).c_str());
  ShowWindow(form1_, SW_SHOWNORMAL);
  UpdateWindow(form1_);
}

/// A modal box with one OK button and no icon, owned by Form1 while it is on
/// the screen (a box owned by a hidden window could open behind others).
void MessaggioModale(HWND form1, const std::string& messaggio) {
  HWND proprietario = form1 != nullptr && IsWindowVisible(form1) ? form1 : nullptr;
  MessageBoxW(proprietario, testo_windows::largo(messaggio).c_str(), testo_windows::largo(kTitolo).c_str(),
              MB_OK);
}

void FinestraWin32::ShowMessage(const std::string& message) { MessaggioModale(form1_, message); }

void FinestraWin32::ShowFailure(const std::string& report) { MessaggioModale(form1_, report); }

/// The console behind standard output and error: what the programs write
/// there reaches it through a pipe, whose bytes a thread of its own turns from
/// UTF-8 into the console's characters (WriteConsoleW). A console shows the
/// bytes written to it in its code page, where every accented letter of UTF-8
/// is two wrong characters; a console set to UTF-8 instead depends on every
/// write holding whole characters, which the C library does not promise
/// (byte by byte on an unbuffered stream). Pipes and files get the bytes as
/// they are, the same as on the other systems.
struct Inoltro {
  HANDLE console = nullptr;  // where the text goes
  HANDLE lettura = nullptr;  // the pipe's end that the thread reads
  HANDLE filo = nullptr;     // the thread
};
Inoltro inoltro;

bool e_console(int fd) {
  DWORD modo = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &modo) != 0;
}

/// How many of the |n| bytes at |testo| form whole UTF-8 characters; the rest
/// waits for the next read.
DWORD caratteri_interi(const char* testo, DWORD n) {
  for (DWORD indietro = 1; indietro <= 3 && indietro <= n; ++indietro) {
    const unsigned char c = static_cast<unsigned char>(testo[n - indietro]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const DWORD lunghezza = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return lunghezza > indietro ? n - indietro : n;
  }
  return n;
}

DWORD WINAPI scrivi_in_console(void*) {
  char bytes[4096 + 4];
  DWORD tenuti = 0;
  DWORD letti = 0;
  while (ReadFile(inoltro.lettura, bytes + tenuti, 4096, &letti, nullptr) && letti > 0) {
    const DWORD tutti = tenuti + letti;
    const DWORD interi = caratteri_interi(bytes, tutti);
    const std::wstring testo = testo_windows::largo(std::string(bytes, interi));
    DWORD scritti = 0;
    WriteConsoleW(inoltro.console, testo.data(), static_cast<DWORD>(testo.size()), &scritti, nullptr);
    tenuti = tutti - interi;
    std::memmove(bytes, bytes + interi, tenuti);
  }
  return 0;
}

/// At the end of the program: the last bytes through the pipe and onto the
/// console before the process goes.
void chiudi_inoltro() {
  std::fflush(stdout);
  std::fflush(stderr);
  _close(_fileno(stdout));
  _close(_fileno(stderr));
  WaitForSingleObject(inoltro.filo, 10000);
}

void inoltra_alla_console() {
  const bool uscita = e_console(_fileno(stdout));
  const bool errori = e_console(_fileno(stderr));
  if (!uscita && !errori) return;
  HANDLE processo = GetCurrentProcess();
  if (!DuplicateHandle(processo, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(uscita ? stdout : stderr))),
                       processo, &inoltro.console, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return;
  HANDLE scrittura = nullptr;
  if (!CreatePipe(&inoltro.lettura, &scrittura, nullptr, 0)) return;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(scrittura), _O_BINARY);
  inoltro.filo = CreateThread(nullptr, 0, scrivi_in_console, nullptr, 0, nullptr);
  if (fd < 0 || inoltro.filo == nullptr) return;
  // Both streams through the one pipe keep the order in which they were
  // written; unbuffered, as they were on the console.
  if (uscita) {
    _dup2(fd, _fileno(stdout));
    std::setvbuf(stdout, nullptr, _IONBF, 0);
  }
  if (errori) _dup2(fd, _fileno(stderr));
  _close(fd);
  std::atexit(chiudi_inoltro);
}

}  // namespace

namespace env {

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw std::runtime_error("impossibile trovare la cartella del programma");
    if (length < buffer.size()) {
      std::string path = testo_windows::utf8(buffer.data(), length);
      size_t separator = path.find_last_of("\\/");
      if (separator == std::string::npos)
        throw std::runtime_error("il percorso del programma non ha una cartella: " + path);
      // A drive's root keeps its separator: "C:\".
      if (separator == 2 && path[1] == ':') return path.substr(0, 3);
      return path.substr(0, separator);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
  return folder + "\\" + name;
}

std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return ".";
  // A drive's root keeps its separator: "C:\".
  if (separator == 0 || (separator == 2 && path[1] == ':')) return path.substr(0, separator + 1);
  return path.substr(0, separator);
}

std::vector<std::string> Arguments(int argc, char** argv) {
  int quanti = 0;
  wchar_t** largi = CommandLineToArgvW(GetCommandLineW(), &quanti);
  if (largi == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> argomenti;
  for (int i = 0; i < quanti; ++i) argomenti.push_back(testo_windows::utf8(largi[i]));
  LocalFree(largi);
  return argomenti;
}

void PrepareConsole() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  inoltra_alla_console();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(testo_windows::largo(path).c_str(), testo_windows::largo(mode).c_str());
}

std::unique_ptr<Window> MakeWindow() { return std::make_unique<FinestraWin32>(); }

}  // namespace env

namespace testo_windows {

std::wstring largo(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int lunghezza = static_cast<int>(utf8.size());
  const int caratteri = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), lunghezza, nullptr, 0);
  std::wstring testo(static_cast<size_t>(caratteri), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), lunghezza, &testo[0], caratteri);
  return testo;
}

std::string utf8(const wchar_t* testo, size_t lunghezza) {
  if (lunghezza == 0) return std::string();
  const int caratteri = static_cast<int>(lunghezza);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, testo, caratteri, nullptr, 0, nullptr, nullptr);
  std::string risultato(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, testo, caratteri, &risultato[0], bytes, nullptr, nullptr);
  return risultato;
}

std::string utf8(const std::wstring& testo) { return utf8(testo.data(), testo.size()); }

}  // namespace testo_windows
