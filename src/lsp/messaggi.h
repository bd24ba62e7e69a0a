#ifndef LSP_MESSAGGI_H_
#define LSP_MESSAGGI_H_

// The message layer of the protocol: JSON texts framed by a header
// ("Content-Length: N", a blank line) on a byte stream.

#include <cstddef>
#include <string>
#include <string_view>

/// The largest message body taken; a longer one is refused.
constexpr size_t kCorpoMassimo = size_t{1} << 30;

/// Cornici cuts a byte stream into message bodies.
class Cornici {
 public:
  enum class Esito {
    kCorpo,       // a whole body
    kIncompleto,  // more bytes needed
    kGuasto,      // a header without a usable length: skipped, up to its blank line
  };

  /// Adds the bytes read.
  void aggiungi(std::string_view bytes);

  /// The next body into |corpo|.
  Esito prossimo(std::string* corpo);

  /// Bytes held and not yet cut.
  size_t in_attesa() const { return buffer_.size() - letto_; }

 private:
  std::string buffer_;
  size_t letto_ = 0;
};

/// |corpo| with its header, ready to write.
std::string incornicia(std::string_view corpo);

#endif  // LSP_MESSAGGI_H_
