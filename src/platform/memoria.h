#ifndef PLATFORM_MEMORIA_H_
#define PLATFORM_MEMORIA_H_

#include <cstddef>

/// Large zeroed blocks (the route profile: about 20 MB for a route of
/// 1000 km), straight from the system so that nothing writes the zeros, and
/// in large pages where the system offers them: filling the block then costs
/// a few hundred page faults instead of thousands.
namespace memoria {

/// |bytes| of zeroed memory; throws std::bad_alloc when there is none.
char* alloca_azzerata(size_t bytes);

/// Gives back a block of alloca_azzerata of |bytes|; null is ignored.
void libera(char* block, size_t bytes);

}  // namespace memoria

#endif  // PLATFORM_MEMORIA_H_
