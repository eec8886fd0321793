// A table slot, and the calling convention of the entry in it.
//
// Entries follow the platform's convention, with two additions. That convention passes a vector
// in an xmm register only where the calling unit is compiled with SSE2: without it, Clang passes
// integer vectors, and on 32-bit x86 without SSE any vector, in memory or general registers.
//
// Wide vectors. The four-sample reads return their Float16 in xmm0-3 (SSE builds) or ymm0-1
// (`AVX10`), and only `AVX10` takes a Float8 in a ymm register. Clang does the same when the
// calling unit is compiled without AVX for the SSE builds, and with AVX but not AVX-512 for
// `AVX10`. Other compilers need a stub for the four-sample reads.
//
// A fourth register. 32-bit x86 passes three vectors in registers, but the four- and eight-pixel
// writes, and the SSE builds' eight-sample reads, take one more in xmm3 or ymm3. Calling the slot,
// rather than its `entry`, sees to that; this too needs Clang.
#pragma once

#include <type_traits>

#include "vorsa/entries.h"

namespace vorsa {

// Whatever follows is inlined or internal, so that the linker cannot give a unit the copy of
// another that was compiled for a different instruction set.
namespace convention {

// Calls that this unit would make wrongly for every build do not compile, and say why. It is for
// the caller to match the unit's flags to the table's build.
#if !defined(__clang__) || defined(__AVX512F__)
constexpr bool receives_float16_in_registers = false;
#else
constexpr bool receives_float16_in_registers = true;
#endif

#ifdef __SSE2__
constexpr bool passes_vectors_in_registers = true;
#else
constexpr bool passes_vectors_in_registers = false;
#endif

template <class T>
constexpr bool is_vector =
    std::is_same_v<T, Float4> || std::is_same_v<T, Int4> || std::is_same_v<T, Uint4> ||
    std::is_same_v<T, Float8> || std::is_same_v<T, Float16>;

template <class Result, class... Parameters>
constexpr bool passes_vectors = is_vector<Result> || (is_vector<Parameters> || ...);

#if defined(__i386__) && !defined(__clang__)
constexpr bool can_pass_fourth_vector = false;
#else
constexpr bool can_pass_fourth_vector = true;
#endif

template <class Signature>
constexpr bool takes_fourth_vector =
    std::is_same_v<Signature, Write4> || std::is_same_v<Signature, Write8> ||
    std::is_same_v<Signature, Read8>;

// Where this unit can pass a fourth vector on 32-bit x86, the entries that take one have overloads
// of their own below.
template <class Result, class... Parameters, class... Arguments>
[[gnu::always_inline]] inline Result call(Result (*entry)(Parameters...), Arguments... arguments) {
  static_assert(receives_float16_in_registers || !std::is_same_v<Result, Float16>,
                "A four-sample read returns its sixteen floats in xmm0-3, or in ymm0-1 in AVX10, "
                "and only Clang without AVX-512 returns a Float16 there: call it from a unit "
                "compiled so, or through a stub of your own.");
  static_assert(can_pass_fourth_vector || !takes_fourth_vector<Result(Parameters...)>,
                "On 32-bit x86 the four- and eight-pixel writes, and the SSE builds' eight-sample "
                "reads, take a fourth vector in xmm3 or ymm3, and only Clang compiles the call "
                "that puts it there: call them from a unit compiled with Clang, or through a stub "
                "of your own.");
  return entry(arguments...);
}

#if defined(__i386__) && defined(__clang__)

#ifdef __AVX__
using Register = Float8;
#else
using Register = Float4;
#endif

struct Detour {
  Register fourth;
  void (*entry)();
};

// Finds a Detour in ecx, and leaves the stack and the first three vectors as its caller set them.
// It holds its assembly alone. The undefined-behaviour checks would put a type signature before
// it, and then report every call, since each passes other arguments than its empty list.
[[gnu::naked, clang::no_sanitize("undefined"), maybe_unused]] static void load_fourth_and_jump() {
#ifdef __AVX__
  asm("vmovups (%ecx), %ymm3; jmp *32(%ecx)");
#else
  asm("movups (%ecx), %xmm3; jmp *16(%ecx)");
#endif
}

// Calls `entry` with `fourth` in its register and the other arguments where the platform puts them.
template <class Result, class Signature, class Vector, class... Arguments>
[[gnu::always_inline]] inline Result call_with_fourth(Signature* entry, Vector fourth,
                                                      Arguments... arguments) {
  Detour detour{{}, reinterpret_cast<void (*)()>(entry)};
  __builtin_memcpy(&detour.fourth, &fourth, sizeof fourth);
  // Volatile, or the compiler would see the stub's empty signature and drop the arguments.
  auto* volatile stub = reinterpret_cast<Result (*)(Arguments...)>(load_fourth_and_jump);
  return __builtin_call_with_static_chain(stub(arguments...), &detour);
}

[[gnu::always_inline]] inline void call(Write4* entry, const image_record* record, Float4 a,
                                        Float4 b, Float4 c, Float4 d, Int4 coordinates) {
  call_with_fourth<void>(entry, d, record, a, b, c, coordinates);
}

#ifdef __AVX__

[[gnu::always_inline]] inline void call(Write8* entry, Float8 a, Float8 b, Float8 c, Float8 d,
                                        const image_record* record, Int4 coordinates) {
  call_with_fourth<void>(entry, d, a, b, c, record, coordinates);
}

#else

[[gnu::always_inline]] inline void call(Write8* entry, Float8 a, Float8 b, Float8 c, Float8 d,
                                        const image_record* record, Int4 coordinates) {
  call_with_fourth<void>(entry, high(b), low(a), high(a), low(b), low(c), high(c), low(d), high(d),
                         record, coordinates);
}

[[gnu::always_inline]] inline Samples8 call(Read8* entry, const image_record* record, Float8 x,
                                            Float8 y) {
  return call_with_fourth<Samples8>(entry, high(y), record, low(x), high(x), low(y));
}

#endif
#endif

}  // namespace convention

template <class Signature>
union Slot;

template <class Result, class... Parameters>
union Slot<Result(Parameters...)> {
  Result (*entry)(Parameters...);
  TrapEntry* trap;

  [[gnu::always_inline]] Result operator()(Parameters... arguments) const {
    static_assert(convention::passes_vectors_in_registers ||
                      !convention::passes_vectors<Result, Parameters...>,
                  "The entries take and give their vectors in xmm registers, and a unit compiled "
                  "without SSE2 passes some of them elsewhere: compile it with -msse2 or more.");
    return convention::call(entry, arguments...);
  }
};

}  // namespace vorsa
