#ifndef MODEL_PROFILO_H_
#define MODEL_PROFILO_H_

#include <cstddef>
#include <cstdint>
#include <utility>

/// Type of a tagged profile value, as its code in the geometry file.
enum TipoValore : uint8_t { kVuoto = 0, kIntero16 = 2, kReale64 = 5 };

/// UscitaProfilo is where the plan of the route goes while it is integrated:
/// one point (x, y) per metre, metres 0 to ultimo_metro(), each element a
/// tagged value (empty as created, a 16-bit integer or a 64-bit
/// floating-point number). The metres come one after the other from metre
/// 0, the x and the y element of a metre together, each metre once; those
/// after the last one written stay empty.
///
/// A 64-bit element is written straight into room that the destination
/// offers, as the geometry file holds it: the 2-byte type code 5 and the
/// value, little-endian, kVoceReale bytes in all.
class UscitaProfilo {
 public:
  static constexpr size_t kVoceReale = 10;

  /// Room for the 64-bit elements of |metri| consecutive metres: the i-th
  /// of them takes x + i * kVoceReale and y + i * kVoceReale.
  struct Spazio {
    char* x;
    char* y;
    int32_t metri;
  };

  virtual ~UscitaProfilo() = default;

  /// Starts the profile anew for metres 0 to |last_metre|, all empty.
  virtual void crea(int32_t last_metre) = 0;
  virtual bool esiste() const = 0;
  virtual int32_t ultimo_metro() const = 0;

  // REQUIRES of the next two: |metre| is the next metre, at most ultimo_metro().
  /// Metre |metre| as two 16-bit integers.
  virtual void poni_interi(int32_t metre, int16_t x, int16_t y) = 0;
  /// Room for at least one metre from |metre| on, never beyond the last.
  virtual Spazio spazio(int32_t metre) = 0;
  /// The first |metri| metres of the room last given are written.
  virtual void scritti(int32_t metri) = 0;
};

/// Profilo keeps the whole profile in memory, for reading it back: the
/// tests and whoever looks at the profile after the compile.
///
/// Elements are kept as the geometry file holds them, a 2-byte type code and
/// then the value, little-endian, but each in a slot of 10 bytes: all x
/// values, then all y values.
class Profilo : public UscitaProfilo {
 public:
  static constexpr size_t kSlot = kVoceReale;

  /// Re-creates the profile for metres 0 to |last_metre|, all elements empty.
  void crea(int32_t last_metre) override;
  bool esiste() const override { return ultimo_ >= 0; }
  int32_t ultimo_metro() const override { return ultimo_; }

  void poni_interi(int32_t metre, int16_t x, int16_t y) override {
    poni_intero(metre, 0, x);
    poni_intero(metre, 1, y);
  }
  Spazio spazio(int32_t metre) override { return {slot(metre, 0), slot(metre, 1), ultimo_ - metre + 1}; }
  void scritti(int32_t) override {}

  // REQUIRES: 0 <= metre <= ultimo_metro(), component 0 or 1.
  TipoValore tipo(int32_t metre, int component) const;
  /// The element's value; 0 for an empty one.
  double valore(int32_t metre, int component) const;
  void poni_intero(int32_t metre, int component, int16_t value);
  void poni_reale(int32_t metre, int component, double value);

  /// The slot of one element.
  char* slot(int32_t metre, int component) {
    return dati_.get() + (static_cast<size_t>(component) * metri() + static_cast<size_t>(metre)) * kSlot;
  }
  const char* slot(int32_t metre, int component) const {
    return const_cast<Profilo*>(this)->slot(metre, component);
  }

  /// The geometry file's bytes, written into |out|, which has room for
  /// 2 x (ultimo_metro() + 1) slots. Returns the number of bytes.
  size_t codifica(char* out) const;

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
