#!/usr/bin/env bash
# Sourced by the run_*.sh scripts: configures the project with clang in build-fuzz-<area> and
# builds the given targets. Sets root, build and seconds for the caller.
# Usage: source build_target.sh AREA SECONDS TARGET...
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${root}/build-fuzz-$1"
seconds="${2:-60}"
shift 2
cmake -S "${root}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCHESS_FUZZ=ON -DCHESS_BUILD_TESTS=OFF -DCHESS_BUILD_BENCH=OFF
cmake --build "${build}" -j2 --target "$@"
