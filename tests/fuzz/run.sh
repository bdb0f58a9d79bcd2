#!/bin/bash
# Builds the fuzzers with clang, every library instrumented and checked by the address
# and undefined-behaviour sanitizers, and runs each for a given time.
#   tests/fuzz/run.sh [SECONDS [NAME...]]     default: 60 seconds, every harness
# The build goes to build-fuzz/. Inputs a fuzzer finds go to build-fuzz/fuzz/found/NAME;
# copy those worth keeping into tests/fuzz/corpus/NAME, where every build replays them.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
      -DVK_BUILD_BENCH=OFF >/dev/null
for n in "${names[@]}"; do
  cmake --build "$build" -j4 --target "fuzz_$n"
  mkdir -p "$build/fuzz/found/$n"
  echo "== fuzz_$n for $seconds s"
  "$build/fuzz/fuzz_$n" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/found/$n-" \
      "$build/fuzz/found/$n" "tests/fuzz/corpus/$n"
done
