/*
 * Takes zeroed blocks from calloc and returns them with free, which needs no size; a request for 0
 * bytes asks for 1.
 */
#include <cstdlib>
#include <new>

#include "platform/memoria.h"

namespace memoria {

char* alloca_azzerata(size_t bytes) {
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<char*>(block);
}

void libera(char* block, size_t) { std::free(block); }

}  // namespace memoria
