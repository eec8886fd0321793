// The host's constants, by name and type.
#pragma once

#include "simd/bytes.h"
#include "vorsa/image_record.h"

namespace vorsa {
namespace {

template <class Vector, const void* image_record::*table, int offset>
struct HostConstant {
  // A reference, so that an instruction set with no use for a constant does not load it.
  const Vector& operator()(const image_record* record) const {
    return *reinterpret_cast<const Vector*>(static_cast<const Byte*>(record->*table) + offset);
  }
};

template <class Vector, int offset>
using InConstTable = HostConstant<Vector, &image_record::const_table, offset>;

template <class Vector, int offset>
using InAuxTable = HostConstant<Vector, &image_record::aux_table, offset>;

constexpr InConstTable<Int4, const_offset::low_byte_mask> low_byte_mask;
constexpr InConstTable<Float4, const_offset::half_texel> half_texel;
constexpr InConstTable<Float4, const_offset::unit_vector> unit_vector;
constexpr InConstTable<Float4, const_offset::rint_limit> rint_limit;
constexpr InConstTable<Int4[4], const_offset::channel_masks> channel_masks;
constexpr InConstTable<Int4, const_offset::lane_numbers> lane_numbers;
constexpr InConstTable<Float4, const_offset::group_advance> group_advance;
constexpr InAuxTable<Float4, aux_offset::write_max> write_max;
constexpr InAuxTable<Int4, aux_offset::abs_mask> abs_mask;

}  // namespace
}  // namespace vorsa
