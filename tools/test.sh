#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test headless, then the fuzz targets for a short time each.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang builds the tests (and, in tools/fuzz.sh, the fuzz targets): it compiles this code in
# about half the CPU time gcc takes, and a fresh clone compiles everything.
bash tools/install-deps.sh clang libclang-rt-14-dev
# ccache, where installed, spares rebuilding what did not change.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The benchmarks are built where they are run (an optimised build, see README), not here:
# under the sanitizers their timings mean nothing and compiling them only slows the run.
# CI builds a fresh clone once, which BREVOLIUM_FRESH_BUILD makes quicker (CMakeLists.txt).
cmake -S . -B build-test -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DBREVOLIUM_SANITIZE=ON -DBREVOLIUM_BENCH=OFF \
    -DBREVOLIUM_FRESH_BUILD=ON "${launcher[@]}"
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure
# Then the readers of outside input are fuzzed for a short fixed time each.
bash tools/fuzz.sh
