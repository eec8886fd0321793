// Calls entries from assembly, with every argument placed by hand. The other tests share their
// declarations with the library, so a change of compiler could move both sides unnoticed.
#include <cstring>
#include <numeric>

#include "support/fixture.h"

namespace vorsa::test {
namespace {

constexpr bool is_64_bit = sizeof(void*) == 8;

struct Machine {
  float vectors[5][8];       // xmm or ymm 0-4 going in, 0-3 coming out
  unsigned char stack[144];  // the stack arguments
  std::uint64_t entry, avx;
  std::uint64_t rdi, rsi;
  std::uint64_t result, popped;

  void put(int offset, const auto& value) { std::memcpy(&stack[offset], &value, sizeof value); }
  void set(std::size_t vector, const void* from, std::size_t size = 16) {
    std::memcpy(vectors[vector], from, size);
  }

  // Integer argument 0 or 1, at `offset` if it goes on the stack.
  void pass(int argument, int offset, const void* pointer) {
    if (!is_64_bit) return put(offset, pointer);
    (argument == 0 ? rdi : rsi) = reinterpret_cast<std::uintptr_t>(pointer);
  }
};
static_assert(offsetof(Machine, stack) == 160 && offsetof(Machine, entry) == 304);

extern "C" void run_on(Machine* machine);

// The stack is aligned to 16 bytes at the call, and on purpose not to 32.
#ifdef __x86_64__
#define R(name) "%r" #name
#define LOAD_MACHINE "mov %rdi, %rbx"
#else
#define R(name) "%e" #name
#define LOAD_MACHINE "mov 20(%esp), %ebx"
#endif
// clang-format off
asm(".pushsection .text\n"
    "run_on:\n"
    "  push " R(bp) "; push " R(bx) "; push " R(si) "; push " R(di) "\n"
    "  " LOAD_MACHINE "\n"
    "  mov " R(sp) ", " R(bp) "; and $-32, " R(sp) "; sub $144, " R(sp) "\n"
    "  lea 160(" R(bx) "), " R(si) "; mov " R(sp) ", " R(di) "; mov $144, %ecx; rep movsb\n"
    "  .irp i, 0, 1, 2, 3, 4; movups 32 * \\i(" R(bx) "), %xmm\\i; .endr\n"
    "  cmpl $0, 312(" R(bx) "); je 1f\n"
    "  .irp i, 0, 1, 2, 3, 4; vmovups 32 * \\i(" R(bx) "), %ymm\\i; .endr\n"
    "1:mov 320(" R(bx) "), " R(di) "; mov 328(" R(bx) "), " R(si) "\n"
    "  sub " R(sp) ", 344(" R(bx) ")\n"
    "  call *304(" R(bx) ")\n"
    "  mov " R(ax) ", 336(" R(bx) "); add " R(sp) ", 344(" R(bx) ")\n"
    "  cmpl $0, 312(" R(bx) "); je 2f\n"
    "  .irp i, 0, 1, 2, 3; vmovups %ymm\\i, 32 * \\i(" R(bx) "); .endr\n"
    "  vzeroupper\n"
    "2:.irp i, 0, 1, 2, 3; movups %xmm\\i, 32 * \\i(" R(bx) "); .endr\n"
    "  mov " R(bp) ", " R(sp) "\n"
    "  pop " R(di) "; pop " R(si) "; pop " R(bx) "; pop " R(bp) "; ret\n"
    ".popsection");
// clang-format on

// A row of nine texels whose bytes count from 0, as do the floats of `counting`.
class Convention : public EachBuild {
 protected:
  Convention() {
    std::iota(pixels.begin(), pixels.end(), 0);
    std::iota(counting.begin(), counting.end(), 0);
  }

  // Also names the entry, for the checks that follow.
  void call_plain_slot(int slot, unsigned popped = 0) {
    entry = slot_names(GetParam(), Layout::plain)[slot];
    machine.entry = reinterpret_cast<const std::uintptr_t*>(&plain())[slot];
    machine.avx = avx ? 1 : 0;
    run_on(&machine);
    EXPECT_EQ(machine.popped, popped) << entry;
  }

  const bool avx = GetParam() == host::Build::AVX10;
  const std::size_t vector_size = avx ? 32 : 16;
  const Int4 at_column_1{1};
  std::array<unsigned char, 36> pixels;
  std::array<float, 32> counting;
  const image_record record = host::make_record({9}, pixels.data());
  Machine machine{};
  std::string entry;
};
FOR_EACH_BUILD(Convention);

TEST_P(Convention, FourSamplesComeBackInRegisters) {
  for (const int slot : {0, 256}) {
    machine = {.vectors = {{0, 1, 2, 3}}};
    machine.pass(0, 0, &record);
    call_plain_slot(slot);
    const std::size_t lanes = vector_size / sizeof(float);
    for (std::size_t i = 0; i < 16; ++i)
      EXPECT_EQ(machine.vectors[i / lanes][i % lanes], counting[i]) << entry;
  }
}

TEST_P(Convention, EightSamplesGoThroughAResultPointer) {
  // Border mode, with the last sample's y outside.
  const float xy[16]{0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 5};
  alignas(32) float memory[36];
  float* result = avx ? memory : memory + 4;
  machine.pass(0, 0, result);
  machine.pass(1, 4, &record);
  if (is_64_bit && !avx) {
    machine.put(0, xy);
  } else {
    for (std::size_t i = 0; i < sizeof xy / vector_size; ++i)
      machine.set(i, &xy[i * vector_size / 4], vector_size);
  }
  call_plain_slot(771, is_64_bit ? 0 : 4);
  EXPECT_EQ(machine.result, reinterpret_cast<std::uintptr_t>(result)) << entry;
  for (int i = 0; i < 32; ++i) EXPECT_EQ(result[i], i < 28 ? counting[i] : 0) << entry;
}

TEST_P(Convention, FourPixelsArriveInFourRegisters) {
  for (std::size_t i = 0; i < 4; ++i) machine.set(i, &counting[4 * i]);
  machine.pass(0, 0, &record);
  is_64_bit ? machine.set(4, &at_column_1) : machine.put(16, at_column_1);
  call_plain_slot(512);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pixels[4 + i], i) << entry;
}

TEST_P(Convention, EightPixelsArriveAsTheirBuildPassesThem) {
  if (is_64_bit && !avx) {
    machine.put(0, counting);
    machine.set(0, &at_column_1);
    machine.pass(0, 0, &record);
  } else {
    for (std::size_t i = 0; i < 4; ++i) machine.set(i, &counting[i * vector_size / 4], vector_size);
    const int colors_on_stack = avx ? 0 : 64;
    std::memcpy(machine.stack, &counting[16], colors_on_stack);
    machine.pass(0, colors_on_stack, &record);
    is_64_bit ? machine.set(4, &at_column_1) : machine.put(colors_on_stack + 16, at_column_1);
  }
  call_plain_slot(1026);
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(pixels[4 + i], i % 16 / 4 * 8 + i / 16 * 4 + i % 4) << entry;
}

}  // namespace
}  // namespace vorsa::test
