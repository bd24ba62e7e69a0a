#ifndef PLATFORM_ENTRATA_H_
#define PLATFORM_ENTRATA_H_

#include <cstddef>

/// The process's standard input and output used without a buffer of the C library in
/// between, so that a program can wait for bytes with a time limit and
/// handle what it has meanwhile.
namespace entrata {

/// True when bytes (or the end of the input) can be read at once, waiting
/// at most |millisecondi|.
bool pronta(int millisecondi);

/// Reads at most |quanti| bytes into |dove|, waiting for the first one;
/// 0 at the end of the input or on a failure.
size_t leggi(char* dove, size_t quanti);

/// Writes |quanti| bytes to the standard output as they are (no line-end
/// translation) and flushes them; false on a failure.
bool scrivi_uscita(const char* bytes, size_t quanti);

}  // namespace entrata

#endif  // PLATFORM_ENTRATA_H_
