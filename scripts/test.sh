#!/usr/bin/env bash
# Checks the formatting, builds and tests every preset, and runs clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need clang-format clang-tidy libclang-rt-dev g++ googletest libbenchmark-dev g++-multilib qemu-user

find include src host examples tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

check() {
  cmake --preset "$@" -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build --preset "$1"
  ctest --preset "$1" --parallel "$(nproc)"
}
check x86-64 -DVORSA_BENCH=ON
check x86-32
check sanitize

find src host examples tests bench -name '*.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p out/x86-64
echo "All checks passed."
