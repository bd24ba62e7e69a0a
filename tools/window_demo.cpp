// window_demo: shows the program's progress window for a while, the way a
// run shows it, so that it can be looked at (scripts/windows.sh screenshot).
//
//   window_demo [SECONDS [MESSAGE]]
//
// The window is made and painted by the same platform code as the run's;
// like the run, the demo then hands no control back to the window system.
// With MESSAGE it shows that text in the run's message box afterwards and
// ends when the box is dismissed.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/env.h"

int main(int argc, char** argv) {
  const std::vector<std::string> argomenti = env::Arguments(argc, argv);
  const int secondi = argomenti.size() > 1 ? std::atoi(argomenti[1].c_str()) : 5;
  std::unique_ptr<Window> finestra = env::MakeWindow();
  finestra->ShowProgress("Attendere");
  Sleep(static_cast<DWORD>(secondi > 0 ? secondi : 0) * 1000);
  if (argomenti.size() > 2) finestra->ShowMessage(argomenti[2]);
  return 0;
}
