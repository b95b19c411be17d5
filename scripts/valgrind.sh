#!/usr/bin/env bash
# Runs dominante under valgrind on the small example graphs and on a few refused files, failing
# on any memory error or leak; installs valgrind from Debian's packages if it is missing.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
. "$raiz/scripts/dependencies.sh"
command -v valgrind >/dev/null 2>&1 || instalar valgrind
arvore="$raiz/build-valgrind"
cmake -S "$raiz" -B "$arvore" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# At most this many cores for the build (all of them by default), as scripts/test.sh.
cmake --build "$arvore" --target dominante -j"${DOMINANTE_NUCLEOS:-$(nproc)}" >/dev/null
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
mkdir "$pasta/casos"
# The examples: the 14-bus grid has cut vertices and several blocks, Petersen is one block.
cp "$raiz"/examples/path_5.txt "$raiz"/examples/petersen.txt "$raiz"/examples/ieee_14_bus.txt \
  "$pasta/casos/"
# The refusals free what they allocated on their own way out.
printf '3 1 x 1' >"$pasta/casos/recusa_matriz_invalida.txt"
printf '4 1 0 0 0 0 1' >"$pasta/casos/recusa_desconexo.txt"
printf 'tres' >"$pasta/casos/recusa_contagem_invalida.txt"
for caso in "$pasta"/casos/*.txt; do
  cp "$caso" "$pasta/15.txt"
  status=0
  (cd "$pasta" && valgrind -q --error-exitcode=101 --leak-check=full --errors-for-leak-kinds=all \
    "$arvore/dominante" >/dev/null) || status=$?
  # The program's own statuses are 0, 1 and 2; valgrind's is 101.
  if [ "$status" -gt 2 ]; then
    echo "valgrind: $(basename "$caso") failed (status $status)"
    exit 1
  fi
  echo "valgrind: $(basename "$caso") clean (status $status)"
done
# A run with a deadline starts and joins the heuristic's and the watch's threads. valgrind runs
# one thread at a time, and without fair scheduling the heuristic's would keep the search's from
# ever running before the deadline.
cp "$raiz/examples/ieee_14_bus.txt" "$pasta/15.txt"
(cd "$pasta" && valgrind -q --fair-sched=yes --error-exitcode=101 --leak-check=full --errors-for-leak-kinds=all \
  "$arvore/dominante" --tempo 30 --progresso >/dev/null) || { echo "valgrind: the run with a deadline failed"; exit 1; }
echo "valgrind: ieee_14_bus.txt with a deadline clean"
# A run stopped by a signal under its deadline ends its threads, the one that takes the signals
# included, and frees what it took, with status 3. The signal goes once the progress line shows
# that the search runs: sent during valgrind's slow start, before the program has taken its
# signals, it would end the run as the default action does. SIGTERM, since a job started in the
# background of a script ignores SIGINT, and the program keeps a signal that it finds ignored so.
(cd "$pasta" && exec valgrind -q --fair-sched=yes --error-exitcode=101 --leak-check=full \
  --errors-for-leak-kinds=all "$arvore/dominante" --tempo 120 --progresso \
  "$raiz/bench/graphs/lms/v200_d5.txt" >/dev/null 2>"$pasta/andamento") &
vigiado=$!
for _ in $(seq 1 300); do
  grep -q 'dominante: ' "$pasta/andamento" 2>/dev/null && break
  sleep 1
done
kill -TERM "$vigiado"
status=0
wait "$vigiado" || status=$?
if [ "$status" -ne 3 ]; then
  echo "valgrind: the interrupted run failed (status $status)"
  exit 1
fi
echo "valgrind: an interrupted run clean"
