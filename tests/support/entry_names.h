// The symbol of every entry, so that a failure names the entry that broke. The boundary test holds
// these names against the library's symbol table.
#pragma once

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "library.h"

namespace vorsa::test {

// Which of a build's two tables: `__FunctionTable_<build>` or `__FunctionTableTransposed_<build>`.
enum class Layout { plain, transposed };
constexpr std::array layouts{Layout::plain, Layout::transposed};

// The members of each table, in order.
constexpr const char* plain_members =
    "read4_2d_ff read4_3d_ff write4_2d_fi read_array_2d_ff write_array_2d_fi read8_2d_ff "
    "write8_2d_fi";
constexpr const char* transposed_members =
    "read_1d_ff read_2d_fi read_2d_ff read4_2d_ff read_3d_fi read_3d_ff read4_3d_ff read_1d_arr_ff "
    "read_2d_arr_fi read_2d_arr_ff write_2d_fi write4_2d_fi write_3d_fi read_array_2d_ff "
    "write_array_2d_fi read_2d_ii read_2d_if read_3d_ii read_3d_if read_2d_arr_ii read_2d_arr_if "
    "write_2d_ii write_3d_ii read_2d_ui read_2d_uf read_3d_ui read_3d_uf read_2d_arr_ui "
    "read_2d_arr_uf write_2d_ui write_3d_ui convert_pixel read8_2d_ff write8_2d_fi "
    "write8_array_2d_fi";

// The rule that a read's sampler breaks, or nothing. In the grids, a dot is a legal sampler.
inline std::string broken_rule(const std::string& member, unsigned sampler) {
  const std::string grid = member.ends_with("ff")  ? "...RMaaa.....aaa...RMaaa.....aaa"
                           : member.ends_with("f") ? "...RMaaa.....aaaVVVVVaaaVVVVVaaa"
                                                   : "...rmaaannnrmaaafffrmaaannnrmaaa";
  static const std::map<char, std::string> rules{
      {'.', ""},
      {'a', "unknown_address_mode"},
      {'R', "clamp_repeat_must_use_normalized_coords"},
      {'M', "clamp_mirrored_repeat_must_use_normalized_coords"},
      {'V', "read_imagei_and_read_imageu_must_use_nearest_filter_mode"},
      {'r', "integer_coords_may_not_use_clamp_repeat"},
      {'m', "integer_coords_may_not_use_clamp_mirrored_repeat"},
      {'n', "integer_coords_may_not_use_normalized_coords"},
      {'f', "integer_coords_must_use_nearest_filter_mode"}};
  if (sampler < 32) return rules.at(grid[sampler]);
  if (sampler < 48) return "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (sampler < 64) return "unknown_filter_mode";
  if (sampler < 128) return "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (sampler < 192) return "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  return "unknown_mip_mode";
}

// The entry in `member`'s slot for `sampler` in one table of one build. Only a read has a
// slot for each sampler; the other members have one.
inline std::string entry_name(host::Build build, Layout layout, std::string member,
                              unsigned sampler = 0) {
  const std::string ending =
      (layout == Layout::transposed ? "_transposed_vorsa_" : "_vorsa_") + host::name_of(build);
  if (!member.starts_with("read"))
    return "__" + member + (member.starts_with("write") ? "_clamp_none" : "") + ending;
  if (const std::string rule = broken_rule(member, sampler); !rule.empty())
    return "__illegal_sampler_mode__" + rule;
  // A 1D image is read as a 2D one, except where that would blend the border in along y.
  if (member.starts_with("read_1d") && sampler != 17 && sampler != 25) member[5] = '2';
  // Integer coordinates take one filter and no normalization, so only float ones name them.
  if (member.ends_with("f")) {
    member += (sampler & 8) != 0 ? "_normalized" : "_unnormalized";
    member += (sampler & 16) != 0 ? "_linear" : "_nearest";
  }
  const std::array modes{"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                         "_clamp_mirrored_repeat"};
  return "__" + member + modes[sampler % 8] + ending;
}

// The entries of one table, by slot.
inline std::vector<std::string> slot_names(host::Build build, Layout layout) {
  std::vector<std::string> names;
  std::istringstream list(layout == Layout::plain ? plain_members : transposed_members);
  for (std::string member; list >> member;) {
    const unsigned slots = member.starts_with("read") ? sampler_count : 1;
    for (unsigned index = 0; index < slots; ++index)
      names.push_back(entry_name(build, layout, member, index));
  }
  return names;
}

}  // namespace vorsa::test
