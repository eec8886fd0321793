// The library as a file and as tables of addresses, without the help of the public table types.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <span>

#include "support/fixture.h"

namespace vorsa::test {
namespace {

class ElfFile {
 public:
  ElfFile() {
    std::ostringstream contents;
    contents << std::ifstream(VORSA_LIBRARY, std::ios::binary).rdbuf();
    bytes_ = contents.str();
  }

  std::span<const ElfW(Shdr)> sections() const {
    return {at<ElfW(Shdr)>(header().e_shoff), header().e_shnum};
  }
  std::span<const ElfW(Phdr)> segments() const {
    return {at<ElfW(Phdr)>(header().e_phoff), header().e_phnum};
  }

  // Calls `visit(entry, strings)` for every entry of the sections of one type.
  template <class Entry, class Visit>
  void for_each(unsigned type, Visit visit) const {
    for (const auto& section : sections()) {
      if (section.sh_type != type) continue;
      for (const Entry& entry :
           std::span(at<Entry>(section.sh_offset), section.sh_size / sizeof(Entry))) {
        visit(entry, at<char>(sections()[section.sh_link].sh_offset));
      }
    }
  }

  // The defined symbols of one table, by address.
  std::multimap<std::uintptr_t, std::string> symbols(unsigned table) const {
    std::multimap<std::uintptr_t, std::string> found;
    for_each<ElfW(Sym)>(table, [&](const auto& symbol, const char* strings) {
      if (symbol.st_shndx != SHN_UNDEF && symbol.st_size != 0)
        found.emplace(symbol.st_value, strings + symbol.st_name);
    });
    return found;
  }

 private:
  template <class T>
  const T* at(std::size_t offset) const {
    return reinterpret_cast<const T*>(bytes_.data() + offset);
  }

  const ElfW(Ehdr) & header() const { return *at<ElfW(Ehdr)>(0); }

  std::string bytes_;
};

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
std::string broken_rule(const std::string& member, unsigned index) {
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
  if (index < 32) return rules.at(grid[index]);
  if (index < 48) return "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (index < 64) return "unknown_filter_mode";
  if (index < 128) return "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (index < 192) return "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  return "unknown_mip_mode";
}

std::string read_name(std::string member, unsigned index, const std::string& ending) {
  if (const std::string rule = broken_rule(member, index); !rule.empty())
    return "__illegal_sampler_mode__" + rule;
  if (member.starts_with("read_1d") && index != 17 && index != 25) member[5] = '2';
  if (member.ends_with("f")) {
    member += (index & 8) != 0 ? "_normalized" : "_unnormalized";
    member += (index & 16) != 0 ? "_linear" : "_nearest";
  }
  const std::array modes{"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                         "_clamp_mirrored_repeat"};
  return "__" + member + modes[index % 8] + ending;
}

std::vector<std::string> slot_names(const char* members, const std::string& ending) {
  std::vector<std::string> names;
  std::istringstream list(members);
  for (std::string member; list >> member;) {
    if (member.starts_with("read")) {
      for (unsigned index = 0; index < 256; ++index)
        names.push_back(read_name(member, index, ending));
    } else {
      names.push_back(
          "__" + member.append(member.starts_with("write") ? "_clamp_none" : "").append(ending));
    }
  }
  return names;
}

bool raises_invalid_instruction(TrapEntry* entry) {
  static sigjmp_buf back;
  struct sigaction action {};
  struct sigaction before {};
  action.sa_handler = [](int) { siglongjmp(back, 1); };
  sigaction(SIGILL, &action, &before);
  const bool raised = sigsetjmp(back, 1) != 0;
  if (!raised) entry();
  sigaction(SIGILL, &before, nullptr);
  return raised;
}

class Tables : public EachBuild {};
FOR_EACH_BUILD(Tables);

TEST_P(Tables, EverySlotHoldsTheFunctionOfItsNameAndTrapsTrap) {
  const auto symbols = ElfFile().symbols(SHT_SYMTAB);
  Dl_info loaded;
  ASSERT_NE(dladdr(&plain(), &loaded), 0);
  const auto check = [&](const void* table, const std::vector<std::string>& names,
                         std::size_t trap_count) {
    std::set<TrapEntry*> traps;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      TrapEntry* entry = static_cast<TrapEntry* const*>(table)[slot];
      const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(entry) -
                                     reinterpret_cast<std::uintptr_t>(loaded.dli_fbase);
      ASSERT_EQ(symbols.count(address), 1U) << "slot " << slot;
      ASSERT_EQ(symbols.find(address)->second, names[slot]) << "slot " << slot;
      if (names[slot].starts_with("__illegal")) traps.insert(entry);
    }
    EXPECT_EQ(traps.size(), trap_count);
    for (TrapEntry* trap : traps) EXPECT_TRUE(raises_invalid_instruction(trap));
  };
  const std::string ending = "_vorsa_" + name_of(GetParam());
  check(&plain(), slot_names(plain_members, ending), 8);
  check(&table(), slot_names(transposed_members, "_transposed" + ending), 13);

  const std::string plain_copy = "__read_2d_ff_unnormalized_linear_clamp_edge" + ending;
  EXPECT_EQ(std::ranges::count_if(symbols,
                                  [&](const auto& symbol) { return symbol.second == plain_copy; }),
            1);
}

class LibraryFile : public testing::Test {
 protected:
  void SetUp() override {
    if (VORSA_SANITIZED) GTEST_SKIP() << "the sanitizers add data and start-up code of their own";
  }

  const ElfFile file;
};

TEST_F(LibraryFile, ExportsTheSixTablesInOrder) {
  std::string exported;
  for (const auto& [address, name] : file.symbols(SHT_DYNSYM)) exported += name + ' ';
  EXPECT_EQ(
      exported,
      "__FunctionTable_AVX10 __FunctionTableTransposed_AVX10 __FunctionTable_SSE3 "
      "__FunctionTableTransposed_SSE3 __FunctionTable_SSE41 __FunctionTableTransposed_SSE41 ");
}

// With nothing imported but `bzero`, no entry can allocate either.
TEST_F(LibraryFile, NeedsOnlyBzeroAndRunsNothingOnLoading) {
  file.for_each<ElfW(Sym)>(SHT_DYNSYM, [](const auto& symbol, const char* strings) {
    if (symbol.st_shndx == SHN_UNDEF && symbol.st_name != 0)
      EXPECT_STREQ(strings + symbol.st_name, "bzero");
  });
  file.for_each<ElfW(Dyn)>(SHT_DYNAMIC, [](const auto& entry, const char* strings) {
    if (entry.d_tag == DT_NEEDED) EXPECT_STREQ(strings + entry.d_un.d_val, "libc.so.6");
    for (const int tag : {DT_INIT, DT_INIT_ARRAY, DT_FINI, DT_FINI_ARRAY, DT_TEXTREL})
      EXPECT_NE(entry.d_tag, tag);
  });
}

TEST_F(LibraryFile, HasNothingWritableAfterLoading) {
  const auto segments = file.segments();
  const auto sealed = std::ranges::find(segments, PT_GNU_RELRO, &ElfW(Phdr)::p_type);
  ASSERT_NE(sealed, segments.end());
  for (const auto& section : file.sections()) {
    if ((section.sh_flags & SHF_WRITE) == 0) continue;
    EXPECT_GE(section.sh_addr, sealed->p_vaddr);
    EXPECT_LE(section.sh_addr + section.sh_size, sealed->p_vaddr + sealed->p_memsz);
  }
}

}  // namespace
}  // namespace vorsa::test
