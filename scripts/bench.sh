#!/usr/bin/env bash
# Builds and runs the benchmark. Arguments go to Google Benchmark: --benchmark_filter=AVX10, say.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need g++ libbenchmark-dev

cmake --preset x86-64 -DBUILD_TESTING=OFF -DVORSA_BENCH=ON -B out/bench
cmake --build out/bench
# Many short turns in mixed order, of which the best counts: a busy moment then spoils no ratio.
out/bench/bench/vorsa_bench --benchmark_min_time=0.01 --benchmark_repetitions=15 \
  --benchmark_enable_random_interleaving "$@"
