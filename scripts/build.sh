#!/usr/bin/env bash
# Configures and builds everything into build/ (the program lands at build/ovalune).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "==> Configuration (CMake)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >build-cmake.log 2>&1 || { cat build-cmake.log; exit 1; }
rm -f build-cmake.log
echo "==> Compilation"
cmake --build build -j"$(nproc)"
