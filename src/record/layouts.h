// The two arrangements of a group: the sixteen channel values of four items.
//
// Arithmetic on a group is the same in both, so algorithms take the layout as a parameter and come
// here to make a group, to spread a weight over one, and to move one to and from memory.
#pragma once

#include <cstddef>

#include "record/channels.h"
#include "record/constants.h"
#include "vorsa/entries.h"

namespace vorsa {
namespace {

using Group = Float16;

// R, G, B, A of item 0, then of item 1.
struct Plain {
  explicit Plain(const image_record* /*record*/) {}

  static Group unpack(TexelQuad texels) {
    return to_float(widen_word<0>(texels), widen_word<1>(texels), widen_word<2>(texels),
                    widen_word<3>(texels));
  }

  static TexelQuad pack(Group colors, Float4 limit) {
    return narrow(storable(quarter<0>(colors), limit), storable(quarter<1>(colors), limit),
                  storable(quarter<2>(colors), limit), storable(quarter<3>(colors), limit));
  }

  // Lane k over the channels of item k.
  static Group spread(Float4 weights) { return repeat_each(weights); }

  // One pixel in all four items.
  static Group repeat(Float4 pixel) { return repeat_whole(pixel); }

  // The last item of `before`, then the first three of `group`.
  static Group slide(Group before, Group group) { return slide_quarters(before, group); }

  // The last three items of `group`, then the last item of `after`.
  static Group advance(Group group, Group after) { return advance_quarters(group, after); }

  static Samples8 concatenate(Group first, Group second) {
    Samples8 samples;
    store(&samples.values[0], first);
    store(&samples.values[16], second);
    return samples;
  }

  // The caller's memory for a run of items.
  template <class Float>
  struct Buffer {
    Float* values;

    Float4 pixel(std::size_t item) const { return load<Float4>(values + 4 * item); }
    Group group(std::size_t item) const { return load<Group>(values + 4 * item); }
    void set_group(std::size_t item, Group group) const { store(values + 4 * item, group); }
  };
};

// R of the four items, then G, B and A. The members are those of Plain.
class Transposed {
 public:
  explicit Transposed(const image_record* record)
      : channels_(low_byte_mask(record), channel_masks(record)) {}

  Group unpack(TexelQuad texels) const {
    return to_float(channels_.pick<0>(texels), channels_.pick<1>(texels), channels_.pick<2>(texels),
                    channels_.pick<3>(texels));
  }

  static TexelQuad pack(Group colors, Float4 limit) {
    // Nothing saturates here: it is `write_max` that keeps a channel out of the next one's byte.
    const auto bytes = [&](Float4 channel) { return max(storable(channel, limit), Int4{}); };
    return bytes(quarter<0>(colors)) | bytes(quarter<1>(colors)) << 8 |
           bytes(quarter<2>(colors)) << 16 | bytes(quarter<3>(colors)) << 24;
  }

  static Group spread(Float4 weights) { return repeat_whole(weights); }
  static Group repeat(Float4 pixel) { return repeat_each(pixel); }
  static Group slide(Group before, Group group) { return slide_lanes(before, group); }
  static Group advance(Group group, Group after) { return advance_lanes(group, after); }

  static Samples8 concatenate(Group first, Group second) {
    Samples8 samples;
    store(&samples.values[0], join(quarter<0>(first), quarter<0>(second)));
    store(&samples.values[8], join(quarter<1>(first), quarter<1>(second)));
    store(&samples.values[16], join(quarter<2>(first), quarter<2>(second)));
    store(&samples.values[24], join(quarter<3>(first), quarter<3>(second)));
    return samples;
  }

  template <class Float>
  struct Buffer {
    Float *r, *g, *b, *a;

    Float4 pixel(std::size_t item) const { return Float4{r[item], g[item], b[item], a[item]}; }

    Group group(std::size_t item) const {
      return join(load<Float4>(r + item), load<Float4>(g + item), load<Float4>(b + item),
                  load<Float4>(a + item));
    }

    void set_group(std::size_t item, Group group) const {
      store(r + item, quarter<0>(group));
      store(g + item, quarter<1>(group));
      store(b + item, quarter<2>(group));
      store(a + item, quarter<3>(group));
    }
  };

 private:
  BytePicker channels_;
};

}  // namespace
}  // namespace vorsa
