#ifndef MODEL_PROFILO_H_
#define MODEL_PROFILO_H_

#include <cstdint>
#include <cstddef>
#include <string_view>
#include <utility>

/// Type of a tagged profile value, as its code in the geometry file.
enum TipoValore : uint8_t { kVuoto = 0, kIntero16 = 2, kReale64 = 5 };

/// Profilo is the plan of the route: one point (x, y) per metre, metres 0 to
/// ultimo_metro(). Each element is a tagged value: empty as created, a 16-bit
/// integer or a 64-bit floating-point number. Component 0 is x, 1 is y.
///
/// Elements are kept as the geometry file holds them, a 2-byte type code and
/// then the value, little-endian, but each in a slot of 10 bytes: all x
/// values, then all y values. Written out, the slots close up (compatta), so
/// that the profile and its file never stand in memory side by side.
class Profilo {
 public:
  static constexpr size_t kSlot = 10;

  /// Re-creates the profile for metres 0 to |last_metre|, all elements empty.
  void crea(int32_t last_metre);
  bool esiste() const { return ultimo_ >= 0; }
  int32_t ultimo_metro() const { return ultimo_; }

  // REQUIRES: 0 <= metre <= ultimo_metro(), component 0 or 1.
  TipoValore tipo(int32_t metre, int component) const;
  /// The element's value; 0 for an empty one.
  double valore(int32_t metre, int component) const;
  void poni_intero(int32_t metre, int component, int16_t value);
  void poni_reale(int32_t metre, int component, double value);

  /// The slot of one element, for the integration's inner loop.
  char* slot(int32_t metre, int component) {
    return dati_.get() + (static_cast<size_t>(component) * metri() + static_cast<size_t>(metre)) * kSlot;
  }
  const char* slot(int32_t metre, int component) const {
    return const_cast<Profilo*>(this)->slot(metre, component);
  }

  /// The geometry file's bytes, written into |out| (which may be slot(0, 0)
  /// itself: the bytes never run ahead of the slots they come from).
  /// Returns the number of bytes.
  size_t codifica(char* out) const;

  /// Closes the slots up in place and returns the geometry file's bytes; the
  /// profile is gone afterwards (esiste() is false) and the bytes live until
  /// the next crea().
  std::string_view compatta();

 private:
  size_t metri() const { return static_cast<size_t>(ultimo_) + 1; }

  /// The slots' memory, given back when the profile goes.
  class Blocco {
   public:
    Blocco() = default;
    ~Blocco();
    Blocco(Blocco&& other) noexcept { swap(other); }
    Blocco& operator=(Blocco&& other) noexcept {
      swap(other);
      return *this;
    }
    void swap(Blocco& other) noexcept {
      std::swap(dati_, other.dati_);
      std::swap(bytes_, other.bytes_);
    }
    /// Replaces the block by a zeroed one of |bytes|.
    void crea(size_t bytes);
    char* get() const { return dati_; }

   private:
    char* dati_ = nullptr;
    size_t bytes_ = 0;
  };
  Blocco dati_;
  int32_t ultimo_ = -1;
};

#endif  // MODEL_PROFILO_H_
