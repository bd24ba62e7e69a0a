/*
 * Sends progress, messages and failure reports alike to stderr, each ended by a newline and
 * flushed before the call returns.
 */
#include <cstdio>

#include "platform/env.h"

void ConsoleWindow::ShowProgress(const std::string& label) {
  std::fprintf(stderr, "%s\n", label.c_str());
  std::fflush(stderr);
}

void ConsoleWindow::ShowMessage(const std::string& message) {
  // Passed as an argument, not as the format, so a percent sign in the text prints unchanged.
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
}

void ConsoleWindow::ShowFailure(const std::string& report) {
  std::fprintf(stderr, "%s\n", report.c_str());
  std::fflush(stderr);
}
