#ifndef MODEL_PROFILO_H_
#define MODEL_PROFILO_H_

#include <cstdint>
#include <vector>

/// Type of a tagged profile value, as its code in the geometry file.
enum TipoValore : uint8_t { kVuoto = 0, kIntero16 = 2, kReale64 = 5 };

/// Profilo is the plan of the route: one point (x, y) per metre, metres 0 to
/// ultimo_metro(). Each element is a tagged value: empty as created, a 16-bit
/// integer or a 64-bit floating-point number.
class Profilo {
 public:
  /// Re-creates the profile for metres 0 to |last_metre|, all elements empty.
  void crea(int32_t last_metre) {
    size_t count = 2 * (static_cast<size_t>(last_metre) + 1);
    tipi_.assign(count, kVuoto);
    valori_.assign(count, 0.0);
    ultimo_ = last_metre;
  }
  void distruggi() {
    tipi_.clear();
    valori_.clear();
    ultimo_ = -1;
  }
  bool esiste() const { return ultimo_ >= 0; }
  int32_t ultimo_metro() const { return ultimo_; }

  // REQUIRES: 0 <= metre <= ultimo_metro(), component 0 (x) or 1 (y).
  TipoValore tipo(int32_t metre, int component) const {
    return static_cast<TipoValore>(tipi_[indice(metre, component)]);
  }
  double valore(int32_t metre, int component) const { return valori_[indice(metre, component)]; }
  void poni_intero(int32_t metre, int component, int16_t value) {
    tipi_[indice(metre, component)] = kIntero16;
    valori_[indice(metre, component)] = value;
  }
  void poni_reale(int32_t metre, int component, double value) {
    tipi_[indice(metre, component)] = kReale64;
    valori_[indice(metre, component)] = value;
  }

 private:
  // The metre index varies fastest: all x values, then all y values.
  size_t indice(int32_t metre, int component) const {
    return static_cast<size_t>(component) * (static_cast<size_t>(ultimo_) + 1) +
           static_cast<size_t>(metre);
  }

  std::vector<uint8_t> tipi_;
  std::vector<double> valori_;
  int32_t ultimo_ = -1;
};

#endif  // MODEL_PROFILO_H_
