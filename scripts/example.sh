#!/usr/bin/env bash
# Builds the library and runs the example host, which writes out/sheet.ppm.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need

cmake --preset x86-64 -DBUILD_TESTING=OFF -DVORSA_BENCH=OFF -B out/example
cmake --build out/example
out/example/examples/sampler_sheet out/example/libvorsa.so out/sheet.ppm
