#!/usr/bin/env bash
# Builds everything warning-free, checks the code style and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/abhaengigkeiten.sh
find src tests tools app bench \( -name '*.cpp' -o -name '*.h' \) -print0 \
  | xargs -0 clang-format --dry-run --Werror
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVENTO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
