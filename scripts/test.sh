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
check sanitize-32

# For every file clang-tidy counts the warnings that it suppressed, as "N warnings generated.", and
# those lines alone are dropped. A finding fails its clang-tidy, and so xargs; grep fails only if it
# breaks, not when it has nothing left to print.
find src host examples tests bench -name '*.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p out/x86-64 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$' || (($? == 1)); }
echo "All checks passed."
