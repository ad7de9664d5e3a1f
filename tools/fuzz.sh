#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a fixed time from its seed corpus: FUZZ_SECONDS (default 20) each, or the
# targets named as arguments. A failed property or a crash stops the run with its input saved
# in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh clang libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-20}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Flags as OSS-Fuzz builds its targets with: -O1 and line tables (what a crash report needs)
# compile a fifth quicker than RelWithDebInfo's -O2 -g; and many files to a unit, as the test
# build does (BREVOLIUM_FRESH_BUILD in CMakeLists.txt).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DBREVOLIUM_SANITIZE=ON -DBREVOLIUM_FUZZ=ON -DBREVOLIUM_TESTS=OFF -DBREVOLIUM_BENCH=OFF \
    -DBREVOLIUM_FRESH_BUILD=ON \
    "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p build-fuzz/findings
passed=0
failed=0
for t in "${targets[@]}"; do
    name=${t#fuzz_}
    work=$(mktemp -d)
    seeds=tests/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    echo "fuzz_$name: ${seeds:-no seed corpus}, ${seconds} s"
    if build-fuzz/tests/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$name"- \
        "$work" $seeds </dev/null >build-fuzz/fuzz_"$name".log 2>&1; then
        passed=$((passed + 1))
        grep -E '^stat::number_of_executed_units' build-fuzz/fuzz_"$name".log || true
    else
        failed=$((failed + 1))
        tail -n 40 build-fuzz/fuzz_"$name".log
    fi
    rm -rf "$work"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
