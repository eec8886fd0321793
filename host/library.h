// A small stand-in for the OpenCL runtime: it loads the library and picks a build.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "vorsa/tables.h"
#include "wide_calls.h"

namespace vorsa::host {

enum class Build { SSE3, SSE41, AVX10 };

constexpr std::array builds{Build::SSE3, Build::SSE41, Build::AVX10};

std::string name_of(Build build);
bool processor_supports(Build build);
Build best_build();

class Library {
 public:
  // Throws std::runtime_error if the processor lacks the build's instructions, or the library is
  // truncated or does not load, or lacks one of the build's tables or holds something else under a
  // table's name.
  explicit Library(const std::string& path, Build build = best_build());

  Build build() const { return build_; }

  // Call the four- and eight-sample reads and the eight-pixel writes through `wide_calls`, unless
  // the calling unit is compiled for this build.
  const FunctionTable& plain() const { return *plain_; }
  const FunctionTableTransposed& transposed() const { return *transposed_; }
  const WideCalls& wide_calls() const { return build_ == Build::AVX10 ? avx_calls : sse_calls; }

 private:
  Build build_;
  std::shared_ptr<void> handle_;
  const FunctionTable* plain_;
  const FunctionTableTransposed* transposed_;
};

}  // namespace vorsa::host
