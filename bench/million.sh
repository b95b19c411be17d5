#!/usr/bin/env bash
# The million-vertex benchmark: reading time and peak memory per format at 10^4, 10^5 and 10^6
# vertices (unit-disk graphs of average degree 10, by gerar_grande, converted by para_matriz and
# bench/convert.py where the format's size allows), then dominante on the two graphs of 10^6
# vertices (unit disk, and a 1000 x 1000 grid keeping each edge with probability 0.9), as
# given and with their vertices shuffled, at each deadline: the set's size (checked by
# bench/check_set.py), the wall-clock seconds and the peak resident memory. Prints Markdown tables.
#   bash bench/million.sh [--tempos "10 60"] [--nucleos N]
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)

tempos="10 60"
nucleos=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tempos) tempos=${2:?}; shift 2 ;;
    --nucleos) nucleos="-j ${2:?}"; shift 2 ;;
    *) echo "usage: bash bench/million.sh [--tempos \"10 60\"] [--nucleos N]" >&2; exit 1 ;;
  esac
done

. "$raiz/scripts/dependencies.sh"
[ -x /usr/bin/time ] || instalar time
arvore="$raiz/build-bench"
cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$arvore" --target dominante para_matriz ler_formato gerar_grande -j4 >/dev/null
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
py=/usr/bin/python3

printf '| n | format | MB | read s | reader peak MiB |\n|---:|---|---:|---:|---:|\n'
for n in 10000 100000 1000000; do
  base="$pasta/disco$n"
  "$arvore/bench/gerar_grande" disco "$n" 10 1 "$base.dimacs" >/dev/null
  formatos="dimacs arestas metis mtx"
  if [ "$n" -le 10000 ]; then
    "$py" "$aqui/convert.py" "$base.dimacs" "$base.graph6" graph6
    "$arvore/para_matriz" --formato=dimacs "$base.dimacs" >"$base.matriz"
    formatos="$formatos graph6 matriz"
  fi
  for f in arestas metis mtx; do "$py" "$aqui/convert.py" "$base.dimacs" "$base.$f" "$f"; done
  for f in $formatos; do
    cat "$base.$f" >/dev/null
    read -r vertices _ segundos kib < <("$arvore/bench/ler_formato" "$base.$f" "$f")
    mb=$(du -m "$base.$f" | cut -f1)
    printf '| %d | %s | %d | %.3f | %.1f |\n' "$vertices" "$f" "$mb" "$segundos" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  done
  [ "$n" -eq 1000000 ] || rm -f "$base".*
done

"$arvore/bench/gerar_grande" grade 1000 1000 0.9 1 "$pasta/grade.dimacs" >/dev/null
mv "$pasta/disco1000000.dimacs" "$pasta/disco.dimacs"
for g in disco grade; do "$py" "$aqui/relabel.py" "$pasta/$g.dimacs" "$pasta/${g}_embaralhado.dimacs"; done
printf '\n| graph | deadline s | size | wall s | peak MiB | status |\n|---|---:|---:|---:|---:|---:|\n'
for g in disco disco_embaralhado grade grade_embaralhado; do
  for t in $tempos; do
    estado=0
    # shellcheck disable=SC2086
    /usr/bin/time -f "%e %M" -o "$pasta/medida" "$arvore/dominante" $nucleos -f dimacs -t "$t" \
      "$pasta/$g.dimacs" >"$pasta/saida" 2>/dev/null || estado=$?
    read -r parede kib < <(tail -n 1 "$pasta/medida")
    tamanho=$("$py" "$aqui/check_set.py" "$pasta/$g.dimacs" "$pasta/saida")
    printf '| %s | %s | %s | %s | %.0f | %d |\n' "$g" "$t" "$tamanho" "$parede" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$estado"
  done
done
