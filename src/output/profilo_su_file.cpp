#include "output/profilo_su_file.h"

#include <algorithm>

#include "util/coding.h"

namespace {

constexpr size_t kVoceIntera = 4;
constexpr size_t kVoceVuota = 2;

/// The bytes of one part (x or y) of a complete profile of metres 0 to
/// |ultimo|: metres 0 and 1 integers, 2 to ultimo - 2 reals, the last two
/// empty.
uint64_t parte_completa(int32_t ultimo) {
  const int64_t metri = int64_t{ultimo} + 1;
  const int64_t interi = std::min<int64_t>(2, metri);
  const int64_t reali = std::max<int64_t>(0, metri - 4);
  const int64_t vuoti = metri - interi - reali;
  return static_cast<uint64_t>(interi * kVoceIntera + reali * UscitaProfilo::kVoceReale + vuoti * kVoceVuota);
}

}  // namespace

ProfiloSuFile::ProfiloSuFile(Disk& disco, std::string path) : disco_(disco), path_(std::move(path)) {}

void ProfiloSuFile::crea(int32_t last_metre) {
  ultimo_ = last_metre;
  metri_scritti_ = 0;
  inizio_y_ = parte_completa(last_metre);
  x_.resize(kBuffer);
  y_.resize(kBuffer);
  pieni_ = 0;
  scritti_ = 0;
  avviati_ = 0;
  x_oltre_.clear();
  if (guasto_) return;
  if (file_ == nullptr) {
    apri();
  } else if (fine_ > 0) {
    // A second route length record: the profile starts again, empty.
    try {
      file_->Truncate(0);
    } catch (const FileError&) {
      fallito();
    }
  }
  fine_ = 0;
}

void ProfiloSuFile::apri() {
  try {
    file_ = disco_.CreateTemp(path_);
  } catch (const FileError&) {
    fallito();
  }
}

void ProfiloSuFile::poni_interi(int32_t, int16_t x, int16_t y) {
  if (kBuffer - pieni_ < kVoceIntera) svuota();
  EncodeFixed16(EncodeFixed16(&x_[pieni_], kIntero16), static_cast<uint16_t>(x));
  EncodeFixed16(EncodeFixed16(&y_[pieni_], kIntero16), static_cast<uint16_t>(y));
  pieni_ += kVoceIntera;
  ++metri_scritti_;
}

UscitaProfilo::Spazio ProfiloSuFile::spazio(int32_t metre) {
  if (kBuffer - pieni_ < kVoceReale) svuota();
  const int64_t nel_buffer = static_cast<int64_t>((kBuffer - pieni_) / kVoceReale);
  const int32_t metri = static_cast<int32_t>(std::min<int64_t>(nel_buffer, ultimo_ - metre + 1));
  return {&x_[pieni_], &y_[pieni_], metri};
}

void ProfiloSuFile::scritti(int32_t metri) {
  pieni_ += static_cast<size_t>(metri) * kVoceReale;
  metri_scritti_ += metri;
}

void ProfiloSuFile::svuota() {
  if (pieni_ == 0) return;
  std::string_view x(x_.data(), pieni_);
  const std::string_view y(y_.data(), pieni_);
  // The x part of a profile whose last metres a curve computed runs into
  // where the y part begins; that tail waits until the y part has moved.
  if (scritti_ + pieni_ > inizio_y_) {
    const size_t davanti = scritti_ < inizio_y_ ? static_cast<size_t>(inizio_y_ - scritti_) : 0;
    x_oltre_.append(x.substr(davanti));
    x = x.substr(0, davanti);
  }
  scrivi(scritti_, x);
  scrivi(inizio_y_ + scritti_, y);
  scritti_ += pieni_;
  pieni_ = 0;
  if (file_ != nullptr && scritti_ - avviati_ >= kAvvio) {
    file_->StartFlush(avviati_, scritti_ - avviati_);
    file_->StartFlush(inizio_y_ + avviati_, scritti_ - avviati_);
    avviati_ = scritti_;
  }
}

void ProfiloSuFile::scrivi(uint64_t offset, std::string_view bytes) {
  if (file_ == nullptr || bytes.empty()) return;
  try {
    file_->WriteAt(offset, bytes);
    fine_ = std::max(fine_, offset + bytes.size());
  } catch (const FileError&) {
    fallito();
  }
}

void ProfiloSuFile::fallito() {
  if (!guasto_) guasto_ = std::current_exception();
  file_.reset();
}

std::unique_ptr<TempFile> ProfiloSuFile::chiudi() {
  if (!guasto_ && file_ == nullptr) apri();
  svuota();
  if (guasto_) std::rethrow_exception(guasto_);
  // Every metre not written is a 2-byte empty entry.
  const uint64_t vuoti = static_cast<uint64_t>(int64_t{ultimo_} + 1 - metri_scritti_) * kVoceVuota;
  const uint64_t parte = scritti_ + vuoti;
  sposta_y(parte);
  if (!x_oltre_.empty()) file_->WriteAt(inizio_y_, x_oltre_);
  scrivi_zeri(scritti_, vuoti);
  scrivi_zeri(parte + scritti_, vuoti);
  if (fine_ > 2 * parte) file_->Truncate(2 * parte);
  return std::move(file_);
}

void ProfiloSuFile::sposta_y(uint64_t parte) {
  const uint64_t da = inizio_y_;
  const uint64_t a = parte;
  if (da == a || scritti_ == 0) return;
  char* buffer = x_.data();
  for (uint64_t fatti = 0; fatti < scritti_;) {
    const size_t pezzo = static_cast<size_t>(std::min<uint64_t>(kBuffer, scritti_ - fatti));
    // Down from the first bytes, up from the last: no byte is overwritten
    // before it has been read.
    const uint64_t inizio = a < da ? fatti : scritti_ - fatti - pezzo;
    file_->ReadAt(da + inizio, buffer, pezzo);
    file_->WriteAt(a + inizio, {buffer, pezzo});
    fatti += pezzo;
  }
  fine_ = std::max(fine_, a + scritti_);
}

void ProfiloSuFile::scrivi_zeri(uint64_t offset, uint64_t bytes) {
  std::fill(x_.begin(), x_.end(), '\0');
  for (uint64_t fatti = 0; fatti < bytes;) {
    const size_t pezzo = static_cast<size_t>(std::min<uint64_t>(kBuffer, bytes - fatti));
    file_->WriteAt(offset + fatti, {x_.data(), pezzo});
    fatti += pezzo;
  }
  fine_ = std::max(fine_, offset + bytes);
}
