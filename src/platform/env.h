#ifndef PLATFORM_ENV_H_
#define PLATFORM_ENV_H_

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

/// Window is what the run shows its user: a progress window with one label
/// while it works, and a modal message box with a single OK button.
class Window {
 public:
  virtual ~Window() = default;
  /// Shows the window, not modal, with |label| and paints it once.
  virtual void ShowProgress(const std::string& label) = 0;
  /// Shows |message| modally and returns when the user has dismissed it.
  virtual void ShowMessage(const std::string& message) = 0;
  /// Reports a failure that no step of the run handles.
  virtual void ShowFailure(const std::string& report) = 0;
};

/// Env is the operating system seen by the run; one implementation per
/// platform is compiled into the program.
namespace env {

/// The folder that holds the running program file.
std::string ProgramFolder();

/// |folder|, the platform's path separator and |name|.
std::string JoinPath(const std::string& folder, const std::string& name);

/// The folder part of |path|: everything before its last separator, the
/// root kept ("/", "C:\\"); "." for a bare name.
std::string FolderOf(const std::string& path);

/// The program's arguments, its own name first, in UTF-8 like all text of
/// the programs: on Windows read from the command line as wide characters,
/// whatever the code page, so that every character of a folder's name
/// arrives.
std::vector<std::string> Arguments(int argc, char** argv);

/// Readies standard input, output and error for the programs' bytes: UTF-8
/// text and protocol frames go out and come in unchanged (on Windows no CR is
/// put before LF), and a console shows the text as UTF-8, its earlier code
/// page given back when the program ends.
void PrepareConsole();

/// std::fopen of the file named |path| in UTF-8.
std::FILE* OpenFile(const std::string& path, const char* mode);

/// The platform's window: a real one where there is a window system, the
/// console (standard error) otherwise.
std::unique_ptr<Window> MakeWindow();

}  // namespace env

/// ConsoleWindow writes the label and the messages to standard error.
class ConsoleWindow : public Window {
 public:
  void ShowProgress(const std::string& label) override;
  void ShowMessage(const std::string& message) override;
  void ShowFailure(const std::string& report) override;
};

/// FinestraMuta shows nothing: for runs whose outcome the caller reports in
/// its own way (a listing, a table, a benchmark).
class FinestraMuta : public Window {
 public:
  void ShowProgress(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  void ShowFailure(const std::string&) override {}
};

#endif  // PLATFORM_ENV_H_
