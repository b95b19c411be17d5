#!/usr/bin/env bash
# Builds everything with warnings as errors and runs all tests; --sanitize builds a separate tree
# under AddressSanitizer and UndefinedBehaviorSanitizer, with the search's assertions kept, where
# any report or failed assertion fails the run. Further arguments go to ctest (e.g. -L fast).
# --thread builds one under ThreadSanitizer that runs the tests where several threads share the
# search.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
. "$raiz/scripts/dependencies.sh"
arvore="$raiz/build-test"
opcoes=(-DDOMINANTE_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  arvore="$raiz/build-sanitize"
  opcoes+=(-DDOMINANTE_SANITIZE=ON -DDOMINANTE_ASSERT=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  # A report aborts, so no test can mistake it for one of the program's own exit statuses, and
  # leaks are reported too; the programs run by the tests inherit these.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
fi
filtro=()
if [ "${1:-}" = "--thread" ]; then
  shift
  arvore="$raiz/build-thread"
  opcoes+=(-DDOMINANTE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:second_deadlock_stack=1}
  # The suites with more than one worker, the threads kept beside them, the blocks shared by
  # three, the program, which uses every core, the runs with a deadline, where the heuristic and
  # the bounds have threads too, the library, whose watch hands its history to the caller's function, and the Python package,
  # which waits for the search on a thread of its own.
  filtro=(-R 'Nucleos/|TarefasAoLado|Blocos|Programa|LinhaDeComando|Prazo|Progresso|LimitePorArvores|Biblioteca|python_'
          -E '/1$')
fi
# At most this many cores for the build and the tests (all of them by default).
nucleos=${DOMINANTE_NUCLEOS:-$(nproc)}
cmake -S "$raiz" -B "$arvore" "${opcoes[@]}" >/dev/null
cmake --build "$arvore" -j"$nucleos"
ctest --test-dir "$arvore" --output-on-failure -j"$nucleos" "${filtro[@]}" "$@"
