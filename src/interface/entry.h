// An entry is an operation's function for one sampler, under the symbol name that spells both.
//
// An operation is a type with a `Signature` and a function template `run<Sampler>` of that
// signature; `entry<Operation, sampler>()` is the named function. Entries are members of templates,
// so a unit holds only those that its table, or another entry, refers to.
#pragma once

#include "interface/fourth_register.h"
#include "vorsa/sampler.h"

// The unit's compiler flags define VORSA_BUILD and VORSA_TRANSPOSED.
#if VORSA_TRANSPOSED
#define VORSA_NAME_ENDING "_transposed_vorsa_" VORSA_BUILD
#else
#define VORSA_NAME_ENDING "_vorsa_" VORSA_BUILD
#endif

namespace vorsa {
namespace {

template <class Operation, unsigned sampler = 0, class Signature = typename Operation::Signature>
struct Entry;

// The name goes to both forms of the entry, of which only one is ever instantiated. An entry is not
// inlined into the entries that call it, so the library holds it once. The stub holds its assembly
// alone: the undefined-behaviour checks would add a type signature before it and a report of the
// missing return after it, whose address they would load into a register that the caller keeps.
#define VORSA_ENTRY(operation, sampler, words)                                            \
  template <class Result, class... Arguments>                                             \
  struct Entry<operation, sampler, Result(Arguments...)> {                                \
    using Signature = Result(Arguments...);                                               \
    static constexpr Signature* run = operation::run<sampler_at(sampler)>;                \
                                                                                          \
    [[gnu::noinline]] static Result ordinary(Arguments... arguments) asm(                 \
        "__" #operation words VORSA_NAME_ENDING) {                                        \
      return run(arguments...);                                                           \
    }                                                                                     \
                                                                                          \
    [[gnu::naked, clang::no_sanitize("undefined")]] static Result stub(Arguments...) asm( \
        "__" #operation words VORSA_NAME_ENDING) {                                        \
      VORSA_FOURTH_REGISTER_STUB(Signature, run);                                         \
    }                                                                                     \
  };

template <class Operation, unsigned sampler = 0>
constexpr typename Operation::Signature* entry() {
  if constexpr (TakesFourthRegister<typename Operation::Signature>) {
    return Entry<Operation, sampler>::stub;
  } else {
    return Entry<Operation, sampler>::ordinary;
  }
}

// `base` is the sampler index of `clamp_none` with the same coordinates and filter.
#define VORSA_CLAMPING_ENTRIES(operation, base, words) \
  VORSA_ENTRY(operation, base, words "_clamp_none")    \
  VORSA_ENTRY(operation, base + 1, words "_clamp")     \
  VORSA_ENTRY(operation, base + 2, words "_clamp_edge")

#define VORSA_FILTER_ENTRIES(operation, base, filter)                     \
  VORSA_CLAMPING_ENTRIES(operation, base, "_unnormalized" filter)         \
  VORSA_CLAMPING_ENTRIES(operation, base + 8, "_normalized" filter)       \
  VORSA_ENTRY(operation, base + 11, "_normalized" filter "_clamp_repeat") \
  VORSA_ENTRY(operation, base + 12, "_normalized" filter "_clamp_mirrored_repeat")

#define VORSA_FLOAT_COORDINATE_ENTRIES(operation) \
  VORSA_FILTER_ENTRIES(operation, 0, "_nearest")  \
  VORSA_FILTER_ENTRIES(operation, 16, "_linear")

#define VORSA_INTEGER_COORDINATE_ENTRIES(operation) VORSA_CLAMPING_ENTRIES(operation, 0, "")

}  // namespace
}  // namespace vorsa
