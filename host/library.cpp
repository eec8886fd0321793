#include "library.h"

#include <dlfcn.h>
#include <link.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vorsa::host {

std::string name_of(Build build) {
  return build == Build::AVX10 ? "AVX10" : build == Build::SSE41 ? "SSE41" : "SSE3";
}

bool processor_supports(Build build) {
  if (build == Build::AVX10) return __builtin_cpu_supports("avx");
  if (build == Build::SSE41)
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
  return __builtin_cpu_supports("sse2");
}

Build best_build() {
  if (processor_supports(Build::AVX10)) return Build::AVX10;
  return processor_supports(Build::SSE41) ? Build::SSE41 : Build::SSE3;
}

namespace {

using Symbol = ElfW(Sym);

// The address sanitizer pads each object of a library that it instruments with a red zone, which
// the object's symbol counts in its size. A sanitized host may load a sanitized library, so there
// a table need only fit in its object.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool objects_padded = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool objects_padded = true;
#else
constexpr bool objects_padded = false;
#endif
#else
constexpr bool objects_padded = false;
#endif

// What a symbol is, as its entry in a dynamic symbol table says.
std::string kind_of(const Symbol& entry) {
  const unsigned type = ELF64_ST_TYPE(entry.st_info);  // the same in both classes
  if (type == STT_OBJECT) return "an object of " + std::to_string(entry.st_size) + " bytes";
  return type == STT_FUNC ? "a function" : "a symbol of ELF type " + std::to_string(type);
}

// A symbol of the table's name that is a function, or an object of another size, would be called
// through as the table is, and crash the first call with nothing to say why.
void check_table(const std::string& path, const std::string& symbol, const void* address,
                 std::size_t size) {
  Dl_info info{};
  void* found = nullptr;
  // Where another symbol shares the address, the entry found may be the other's, and says nothing
  // of this one.
  if (dladdr1(address, &info, &found, RTLD_DL_SYMENT) == 0 || found == nullptr ||
      info.dli_sname == nullptr || symbol != info.dli_sname || info.dli_saddr != address) {
    throw std::runtime_error("cannot tell the type and size of " + symbol + " in " + path);
  }
  const auto& entry = *static_cast<const Symbol*>(found);
  const bool fits = objects_padded ? entry.st_size >= size : entry.st_size == size;
  if (ELF64_ST_TYPE(entry.st_info) != STT_OBJECT || !fits) {
    throw std::runtime_error(path + " holds " + symbol + ", but as " + kind_of(entry) +
                             " rather than a table of " + std::to_string(size) + " bytes");
  }
}

// The loader maps the segments of a library without checking that the file holds them, and a
// process that touches a page past the file's end dies of SIGBUS. So before loading an ELF file of
// the host's own class, this reads its headers, and refuses it if it ends before them or before a
// segment to load ends; any other file is left for the loader to judge. That is all the check is: a
// file that changes after it, or is damaged otherwise, can still crash the loader.
void check_whole(const std::string& path, const std::string& file) {
  constexpr unsigned char host_class = sizeof(ElfW(Addr)) == 8 ? ELFCLASS64 : ELFCLASS32;
  constexpr unsigned char host_order =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff end = in.tellg();
  ElfW(Ehdr) header{};
  if (end < std::streamoff{sizeof header} ||
      !in.seekg(0).read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != host_class ||
      header.e_ident[EI_DATA] != host_order || header.e_phentsize != sizeof(ElfW(Phdr))) {
    return;
  }
  const auto size = static_cast<std::uint64_t>(end);
  const auto require = [&](std::uint64_t offset, std::uint64_t bytes, const std::string& part) {
    if (offset > size || bytes > size - offset) {
      throw std::runtime_error(path + " is truncated or damaged: its " + std::to_string(size) +
                               " bytes do not hold " + part + " of " + std::to_string(bytes) +
                               " bytes at offset " + std::to_string(offset));
    }
  };
  const std::size_t table_size = std::size_t{header.e_phnum} * sizeof(ElfW(Phdr));
  require(header.e_phoff, table_size, "its program headers");
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const auto at = static_cast<std::streamoff>(header.e_phoff);
  if (!in.seekg(at).read(reinterpret_cast<char*>(segments.data()),
                         static_cast<std::streamsize>(table_size))) {
    return;
  }
  for (const auto& segment : segments) {
    if (segment.p_type == PT_LOAD) require(segment.p_offset, segment.p_filesz, "a segment to load");
  }
}

}  // namespace

Library::Library(const std::string& path, Build build) : build_(build) {
  if (!processor_supports(build)) {
    throw std::runtime_error("this processor lacks the instructions of the " + name_of(build) +
                             " build");
  }
  // A name without a slash would be searched for, and might find another copy.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  check_whole(path, file);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw std::runtime_error("cannot load the library: " + std::string(dlerror()));
  handle_.reset(handle, dlclose);

  const auto table = [&](const std::string& type, std::size_t size) {
    const std::string symbol = "__" + type + "_" + name_of(build);
    const void* address = dlsym(handle, symbol.c_str());
    if (address == nullptr) throw std::runtime_error(path + " lacks the table " + symbol);
    check_table(path, symbol, address, size);
    return address;
  };
  plain_ = static_cast<const FunctionTable*>(table("FunctionTable", sizeof(FunctionTable)));
  transposed_ = static_cast<const FunctionTableTransposed*>(
      table("FunctionTableTransposed", sizeof(FunctionTableTransposed)));
}

}  // namespace vorsa::host
