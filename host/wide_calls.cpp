// Compiled twice: with AVX and without.
#include "wide_calls.h"

#include <cstring>

namespace vorsa::host {
namespace {

// The copy lets `values` have any float alignment, where reading it through a Float8 pointer would
// need 32 bytes.
Float8 eight_from(const float* values) {
  Float8 vector;
  std::memcpy(&vector, values, sizeof vector);
  return vector;
}

// The pack is not the last parameter, so it cannot be deduced: `calls` must spell out the
// coordinate types.
template <class Signature, class... Coordinates>
void read4(Slot<Signature> slot, const image_record* record, Coordinates... coordinates,
           float* result) {
  const Float16 samples = slot(record, coordinates...);
  std::memcpy(result, &samples, sizeof samples);
}

Samples8 read8(Slot<Read8> slot, const image_record* record, const float* x, const float* y) {
  return slot(record, eight_from(x), eight_from(y));
}

// Color k starts at colors + 8 k, so 32 floats are read.
void write8(Slot<Write8> slot, const float* colors, const image_record* record, Int4 coordinates) {
  slot(eight_from(colors), eight_from(colors + 8), eight_from(colors + 16), eight_from(colors + 24),
       record, coordinates);
}

constexpr WideCalls calls{read4<Read4_2d, Float4, Float4>, read4<Read4_3d, Float4, Float4, Float4>,
                          read8, write8};

}  // namespace

#ifdef __AVX__
// Each compilation defines one of the two names, so both objects link into one program.
constinit const WideCalls avx_calls = calls;
#else
constinit const WideCalls sse_calls = calls;
#endif

}  // namespace vorsa::host
