// The Windows platform layer: the program folder from the running module's
// path, "\" between folder and file name, and the progress window Form1 with
// its label Label1 drawn through the Win32 API. All text stays in the ANSI
// code page, like the file names and the files themselves.

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/env.h"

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

  form1_ = CreateWindowExA(0, kClasseForm1, kTitolo, stile, x, y, larghezza, altezza, nullptr,
                           nullptr, istanza, nullptr);
  if (form1_ == nullptr) return;
  label1_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT,
                            Pixel(kSinistraLabel1, dpi.x), Pixel(kAltoLabel1, dpi.y),
                            Pixel(kLarghezzaLabel1, dpi.x), Pixel(kAltezzaLabel1, dpi.y), form1_,
                            reinterpret_cast<HMENU>(1), istanza, nullptr);
  carattere_ = CreateFontA(-MulDiv(kPuntiLabel1, dpi.y, 72), 0, 0, 0, kPesoLabel1, FALSE, FALSE,
                           FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kCarattereLabel1);
  if (label1_ != nullptr && carattere_ != nullptr)
    SendMessageA(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(carattere_), FALSE);
}

void FinestraWin32::ShowProgress(const std::string& label) {
  if (form1_ == nullptr) return;
  if (label1_ != nullptr) SetWindowTextA(label1_, label.c_str());
  ShowWindow(form1_, SW_SHOWNORMAL);
  UpdateWindow(form1_);
}

/// The run's messages are UTF-8; the message box shows the ANSI code page,
/// Windows-1252. A text it cannot carry is shown as it stands.
std::string in_ansi(const std::string& utf8) {
  try {
    return codepage::FromUtf8(utf8);
  } catch (const std::invalid_argument&) {
    return utf8;
  }
}

/// A modal box with one OK button and no icon, owned by Form1 while it is on
/// the screen (a box owned by a hidden window could open behind others).
void MessaggioModale(HWND form1, const std::string& messaggio) {
  const std::string testo = in_ansi(messaggio);
  HWND proprietario = form1 != nullptr && IsWindowVisible(form1) ? form1 : nullptr;
  MessageBoxA(proprietario, testo.c_str(), kTitolo, MB_OK);
}

void FinestraWin32::ShowMessage(const std::string& message) { MessaggioModale(form1_, message); }

void FinestraWin32::ShowFailure(const std::string& report) { MessaggioModale(form1_, report); }

}  // namespace

namespace env {

std::string ProgramFolder() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw std::runtime_error("impossibile trovare la cartella del programma");
    if (length < buffer.size()) {
      std::string path(buffer.data(), length);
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

std::unique_ptr<Window> MakeWindow() { return std::make_unique<FinestraWin32>(); }

}  // namespace env
