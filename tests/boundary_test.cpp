// The library as a file and as tables of addresses, without the help of the public table types.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <map>

#include "support/elf_file.h"
#include "support/fixture.h"

namespace vorsa::test {
namespace {

// The handler jumps back into sigsetjmp, which then returns a second time with 1, so a trap gives
// true and an entry that returns normally gives false. `back` is static because a lambda that
// becomes a plain function pointer cannot capture. The second argument of sigsetjmp saves the
// signal mask: SIGILL is blocked while its handler runs, and unless the jump restored the mask,
// the next trap would kill the process.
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
  // Symbols in the file are relative to the load base, while the slots hold absolute addresses.
  // With a base of 0x7f0000000000, an entry at 0x7f0000001200 is looked up as 0x1200.
  ASSERT_NE(dladdr(&plain(), &loaded), 0);
  // The table is read as a bare array of pointers, so its order is checked against the names
  // alone. A failed ASSERT leaves only this lambda, and the other table is still checked.
  const auto check = [&](const void* table, const std::vector<std::string>& names,
                         std::size_t trap_count) {
    std::map<TrapEntry*, std::string> traps;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      TrapEntry* entry = static_cast<TrapEntry* const*>(table)[slot];
      const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(entry) -
                                     reinterpret_cast<std::uintptr_t>(loaded.dli_fbase);
      ASSERT_EQ(symbols.count(address), 1U) << "slot " << slot << ", " << names[slot];
      ASSERT_EQ(symbols.find(address)->second, names[slot]) << "slot " << slot;
      // Keyed by address, a trap that fills many slots is counted and called once, so `trap_count`
      // is a number of functions and not of slots.
      if (names[slot].starts_with("__illegal")) traps.emplace(entry, names[slot]);
    }
    EXPECT_EQ(traps.size(), trap_count);
    for (const auto& [trap, name] : traps) EXPECT_TRUE(raises_invalid_instruction(trap)) << name;
  };
  check(&plain(), slot_names(GetParam(), Layout::plain), 8);
  check(&table(), slot_names(GetParam(), Layout::transposed), 13);

  const std::string plain_copy =
      "__read_2d_ff_unnormalized_linear_clamp_edge_vorsa_" + name_of(GetParam());
  // The slot checks compare only the name found at an address, so two copies of a function under
  // one name would pass them. Counting by name catches that.
  EXPECT_EQ(std::ranges::count_if(symbols,
                                  [&](const auto& symbol) { return symbol.second == plain_copy; }),
            1)
      << plain_copy;
}

class LibraryFile : public testing::Test {
 protected:
  void SetUp() override {
    if (library_under_test().sanitized)
      GTEST_SKIP() << "the sanitizers add data and start-up code of their own";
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
    // The first entry of an ELF symbol table is undefined and has no name, so it must not be taken
    // for an import.
    if (symbol.st_shndx == SHN_UNDEF && symbol.st_name != 0)
      EXPECT_STREQ(strings + symbol.st_name, "bzero");
  });
  file.for_each<ElfW(Dyn)>(SHT_DYNAMIC, [](const auto& entry, const char* strings) {
    if (entry.d_tag == DT_NEEDED) EXPECT_STREQ(strings + entry.d_un.d_val, "libc.so.6");
    // Without these tags the loader has no initializers or finalizers to call and no relocations
    // to apply to read-only segments.
    for (const int tag : {DT_INIT, DT_INIT_ARRAY, DT_FINI, DT_FINI_ARRAY, DT_TEXTREL})
      EXPECT_NE(entry.d_tag, tag);
  });
}

TEST_F(LibraryFile, HasNothingWritableAfterLoading) {
  const auto segments = file.segments();
  // The loader makes this range read-only once relocation is done, so a writable section is
  // acceptable only if it lies wholly inside. For a range of 0x1000 bytes at 0x3000, a section at
  // 0x3e00 may have 0x200 bytes but not 0x201.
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
