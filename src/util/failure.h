#ifndef UTIL_FAILURE_H_
#define UTIL_FAILURE_H_

#include <stdexcept>
#include <string>

/// ReadFailure is a failure of the reading itself: a read past the end of a
/// description, a number that does not fit its member, a mark that would fall
/// outside the cells. The readers never catch it; the general failure path
/// does (code 25).
class ReadFailure : public std::runtime_error {
 public:
  explicit ReadFailure(const std::string& what) : std::runtime_error(what) {}
};

#endif  // UTIL_FAILURE_H_
