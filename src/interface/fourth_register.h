// 32-bit x86 passes three vectors in registers, and some entries take a fourth in xmm3 or ymm3.
// Such an entry is a stub that spills it and calls an ordinary function, `FourthRegister::receive`,
// with the addresses of the stack arguments and of the spill.
#pragma once

#include "simd/lanes.h"
#include "vorsa/entries.h"
#include "vorsa/slot.h"

namespace vorsa {
namespace {

// Defined for the signatures that need the stub.
template <class Signature>
struct FourthRegister;

template <class Signature>
concept TakesFourthRegister = requires {
  FourthRegister<Signature>::popped;
};

#ifdef __i386__

// What the writes take after their colors.
struct Destination {
  const image_record* record;
  Int4 coordinates;
};

template <>
struct FourthRegister<Write4> {
  static constexpr int popped = 0;

  template <Write4* write>
  static void receive(const Destination* stack, const Float4* d, Float4 a, Float4 b, Float4 c) {
    write(stack->record, a, b, c, *d, stack->coordinates);
  }
};

#ifdef __AVX__

#define VORSA_SPILL_FOURTH "vmovaps %%ymm3, 32(%%esp)"

template <>
struct FourthRegister<Write8> {
  static constexpr int popped = 0;

  template <Write8* write>
  static void receive(const Destination* stack, const Float8* d, Float8 a, Float8 b, Float8 c) {
    write(a, b, c, *d, stack->record, stack->coordinates);
  }
};

#else

#define VORSA_SPILL_FOURTH "movaps %%xmm3, 32(%%esp)"

// Without AVX a Float8 travels as two halves, so the registers hold the first two of them.
template <>
struct FourthRegister<Write8> {
  static constexpr int popped = 0;

  struct Stack {
    Float4 c_low, c_high, d_low, d_high;
    Destination to;
  };

  template <Write8* write>
  static void receive(const Stack* stack, const Float4* b_high, Float8 a, Float4 b_low) {
    write(a, join(b_low, *b_high), join(stack->c_low, stack->c_high),
          join(stack->d_low, stack->d_high), stack->to.record, stack->to.coordinates);
  }
};

template <>
struct FourthRegister<Read8> {
  static constexpr int popped = sizeof(Samples8*);

  struct Stack {
    Samples8* result;
    const image_record* record;
  };

  template <Read8* read>
  static Samples8* receive(const Stack* stack, const Float4* y_high, Float8 x, Float4 y_low) {
    *stack->result = read(stack->record, x, join(y_low, *y_high));
    return stack->result;
  }
};

#endif

// A naked function can hold nothing but its own assembly, hence a macro.
#define VORSA_FOURTH_REGISTER_STUB(Signature, function)                       \
  asm("push %%ebp\n"                                                          \
      "mov %%esp, %%ebp\n"                                                    \
      "and $-32, %%esp\n"                                                     \
      "sub $64, %%esp\n" VORSA_SPILL_FOURTH                                   \
      "\n"                                                                    \
      "lea 8(%%ebp), %%eax\n"                                                 \
      "mov %%eax, (%%esp)\n"                                                  \
      "lea 32(%%esp), %%eax\n"                                                \
      "mov %%eax, 4(%%esp)\n"                                                 \
      "call %P0\n"                                                            \
      "leave\n"                                                               \
      "ret %1" ::"X"(&FourthRegister<Signature>::template receive<function>), \
      "i"(FourthRegister<Signature>::popped))

#else

#define VORSA_FOURTH_REGISTER_STUB(Signature, function)

#endif

}  // namespace
}  // namespace vorsa
