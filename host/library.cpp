#include "library.h"

#include <dlfcn.h>

#include <stdexcept>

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

Library::Library(const std::string& path, Build build) : build_(build) {
  if (!processor_supports(build)) {
    throw std::runtime_error("this processor lacks the instructions of the " + name_of(build) +
                             " build");
  }
  // A name without a slash would be searched for, and might find another copy.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw std::runtime_error("cannot load the library: " + std::string(dlerror()));
  handle_.reset(handle, dlclose);

  const auto table = [&](const std::string& type) {
    const std::string symbol = "__" + type + "_" + name_of(build);
    const void* address = dlsym(handle, symbol.c_str());
    if (address == nullptr) throw std::runtime_error(path + " lacks the table " + symbol);
    return address;
  };
  plain_ = static_cast<const FunctionTable*>(table("FunctionTable"));
  transposed_ = static_cast<const FunctionTableTransposed*>(table("FunctionTableTransposed"));
}

}  // namespace vorsa::host
