#!/usr/bin/env bash
# Builds everything with warnings as errors and runs all tests; --sanitize builds a separate tree
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
. "$raiz/scripts/dependencias.sh"
arvore="$raiz/build-test"
opcoes=(-DDOMINANTE_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  arvore="$raiz/build-sanitize"
  opcoes+=(-DDOMINANTE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$raiz" -B "$arvore" "${opcoes[@]}" >/dev/null
cmake --build "$arvore" -j"$(nproc)"
ctest --test-dir "$arvore" --output-on-failure -j"$(nproc)"
