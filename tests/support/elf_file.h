// The library as a file: its bytes, and its ELF sections, segments and symbols.
#pragma once

#include <link.h>

#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>

#include "fixture.h"

namespace vorsa::test {

class ElfFile {
 public:
  explicit ElfFile(const std::string& path = library_under_test().path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    bytes_ = contents.str();
  }

  const std::string& bytes() const { return bytes_; }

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

}  // namespace vorsa::test
