/*
 * Uses the standard input and output descriptors directly through poll, read and write, and
 * repeats a call that a signal interrupted.
 */
#include "platform/entrata.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace entrata {

bool pronta(int millisecondi) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    const int n = poll(&p, 1, millisecondi);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return true;  // let the read report the failure
  }
}

size_t leggi(char* dove, size_t quanti) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, dove, quanti);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

bool scrivi_uscita(const char* bytes, size_t quanti) {
  // A pipe or terminal may take only part of the bytes, so each turn goes on from the first
  // unwritten one.
  while (quanti > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, quanti);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    quanti -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace entrata
