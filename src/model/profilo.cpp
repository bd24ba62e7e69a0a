/*
 * Holds the route's points in one zeroed block of 10-byte slots and packs them into the geometry
 * file's tighter layout. crea comes first, as the other methods find their slots through the size
 * it sets; codifica then reads what the setters tagged and filled.
 */
#include "model/profilo.h"

#include <cstring>

#include "platform/memoria.h"
#include "util/coding.h"

Profilo::Blocco::~Blocco() { memoria::libera(dati_, bytes_); }

void Profilo::Blocco::crea(size_t bytes) {
  memoria::libera(dati_, bytes_);
  // Cleared before allocating: if that throws, the destructor finds an empty block and not a
  // pointer already freed.
  dati_ = nullptr;
  bytes_ = 0;
  dati_ = memoria::alloca_azzerata(bytes);
  bytes_ = bytes;
}

void Profilo::crea(int32_t last_metre) {
  // Zeroed memory is an all-empty profile (type code 0).
  dati_.crea(2 * (static_cast<size_t>(last_metre) + 1) * kSlot);
  ultimo_ = last_metre;
}

TipoValore Profilo::tipo(int32_t metre, int component) const {
  return static_cast<TipoValore>(DecodeFixed16(slot(metre, component)));
}

double Profilo::valore(int32_t metre, int component) const {
  const char* p = slot(metre, component);
  switch (DecodeFixed16(p)) {
    case kReale64:
      return DecodeDouble(p + 2);
    case kIntero16:
      // The cast restores the sign: stored 0xFFFF reads as -1, not 65535.
      return static_cast<int16_t>(DecodeFixed16(p + 2));
    default:
      return 0.0;
  }
}

void Profilo::poni_intero(int32_t metre, int component, int16_t value) {
  char* p = EncodeFixed16(slot(metre, component), kIntero16);
  EncodeFixed16(p, static_cast<uint16_t>(value));
}

void Profilo::poni_reale(int32_t metre, int component, double value) {
  char* p = EncodeFixed16(slot(metre, component), kReale64);
  EncodeDouble(p, value);
}

size_t Profilo::codifica(char* out) const {
  const char* slots = dati_.get();
  const size_t count = 2 * metri();
  char* start = out;
  size_t i = 0;
  while (i < count) {
    // A run of 64-bit values already stands as the file has it.
    size_t run = i;
    while (run < count && DecodeFixed16(slots + run * kSlot) == kReale64) ++run;
    if (run > i) {
      // Output never runs ahead of the slot being read, and memmove allows the overlap, so |out|
      // may be the block itself.
      std::memmove(out, slots + i * kSlot, (run - i) * kSlot);
      out += (run - i) * kSlot;
      i = run;
      continue;
    }
    const char* p = slots + i * kSlot;
    // Unused slot bytes are dropped: an empty, an integer and a real element take 2 + 4 + 10 = 16
    // bytes, not 30.
    const size_t length = DecodeFixed16(p) == kIntero16 ? 4 : 2;
    std::memmove(out, p, length);
    out += length;
    ++i;
  }
  return static_cast<size_t>(out - start);
}
