/*
 * Maps each block as private anonymous pages, which the system hands over zeroed, and unmaps it by
 * address and size.
 */
#include <sys/mman.h>

#include <new>

#include "platform/memoria.h"

namespace memoria {

char* alloca_azzerata(size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without large pages all still works
#endif
  return static_cast<char*>(block);
}

void libera(char* block, size_t bytes) {
  // A request for 0 bytes was mapped as 1, and munmap refuses a length of 0.
  if (block != nullptr) munmap(block, bytes == 0 ? 1 : bytes);
}

}  // namespace memoria
