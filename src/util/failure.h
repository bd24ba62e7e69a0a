#ifndef UTIL_FAILURE_H_
#define UTIL_FAILURE_H_

#include <cstdint>
#include <stdexcept>
#include <string>

/// ReadFailure is a failure of the reading itself: a read past the end of a
/// description, a number that does not fit its member, a mark that would fall
/// outside the cells. The readers never catch it; the general failure path
/// does (code 25).
class ReadFailure : public std::runtime_error {
 public:
  explicit ReadFailure(const std::string& what) : std::runtime_error(what) {}
};

/// FineEsecuzione ends the run at once, from any step: `errore` throws it
/// with its message and the code it shows, and the run's caller catches it.
class FineEsecuzione : public std::runtime_error {
 public:
  FineEsecuzione(int32_t codice, const std::string& messaggio)
      : std::runtime_error(messaggio), codice_(codice) {}

  /// The code the run ended with (1250, 1251).
  int32_t codice() const { return codice_; }

 private:
  int32_t codice_;
};

#endif  // UTIL_FAILURE_H_
