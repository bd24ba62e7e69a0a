#ifndef MODEL_RALLENTAMENTO_H_
#define MODEL_RALLENTAMENTO_H_

#include <cstdint>

/// A slow-down record of the train description as read: start |x|, speed
/// |v| in km/h, length |l|, the two flags and the number |d_v| copied into
/// its cells.
struct RecordRallentamento {
  int32_t x = 0, v = 0, l = 0, f_tt = 0, f_ta = 0, d_v = 0;
};

#endif  // MODEL_RALLENTAMENTO_H_
