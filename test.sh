#!/usr/bin/env bash
# Builds everything warning-free, checks the code style and runs every test through CTest.
# The record-layer and installation tests run on both engines: the local file and a
# throwaway PostgreSQL cluster, started here and removed on every exit.
set -euo pipefail
cd "$(dirname "$0")"
wurzel=$(pwd)
bash scripts/abhaengigkeiten.sh
find src tests tools app bench \( -name '*.cpp' -o -name '*.h' \) -print0 \
  | xargs -0 clang-format --dry-run --Werror
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVENTO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"

cluster=$(mktemp -d)
trap 'bash "$wurzel/scripts/pg-testcluster.sh" stop "$cluster"' EXIT
trap 'exit 130' INT TERM
bash scripts/pg-testcluster.sh start "$cluster"
# shellcheck source=/dev/null
. "$cluster/umgebung.sh"
export KALVENTO_TEST_SERVER_PFLICHT=1 # the server variants must run, never skip

cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
