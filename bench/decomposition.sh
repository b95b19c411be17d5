#!/usr/bin/env bash
# The decomposition's benchmark: the power grids of bench/graphs/large/ and strips of a grid, the
# graphs where the blocks are narrow and their tables decide the time. One run at a time, each
# under a time limit, printed as a Markdown table: the largest bag of any block's decomposition
# (0 when every block went to the branch and bound), the set's size, the search's seconds, the
# table entries computed and the peak memory of the whole measuring process.
#   bash bench/decomposition.sh [--tempo S] [--filtro REGEX]
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)

tempo=60
filtro=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tempo) tempo=${2:?}; shift 2 ;;
    --filtro) filtro=${2?}; shift 2 ;;
    *) echo "usage: bash bench/decomposition.sh [--tempo S] [--filtro REGEX]" >&2; exit 1 ;;
  esac
done
[[ $tempo =~ ^[1-9][0-9]*$ ]] || { echo "the time limit is whole seconds, at least 1" >&2; exit 1; }

. "$raiz/scripts/dependencies.sh"
arvore="$raiz/build-bench"
cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$arvore" --target medir gerar_grafo para_matriz -j4 >/dev/null
medir="$arvore/bench/medir"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

escolhido() { [ -z "$filtro" ] || [[ $1 =~ $filtro ]]; }

printf '| %-24s | %5s | %5s | %11s | %8s | %10s | %13s | %8s |\n' graph n edges "largest bag" "set size" seconds "table entries" "peak MiB"
printf '|%s|------:|------:|------------:|---------:|-----------:|--------------:|---------:|\n' "--------------------------"
rodar() {  # name, file
  local saida codigo=0 bag
  saida=$(timeout -k 5 "$tempo" "$medir" "$2" 2>"$pasta/erro") || codigo=$?
  local n=- arestas=- tamanho=- segundos=- nos=- entradas=- c1 c2 c3 c4 c5 c6 c7 kib=0 resto
  read -r n arestas tamanho segundos nos entradas c1 c2 c3 c4 c5 c6 c7 kib resto <<<"$saida" || true
  bag=$(sed -n 's/^maior_saco_usado //p' "$pasta/erro")
  if [ $codigo -eq 0 ]; then
    printf '| %-24s | %5s | %5s | %11s | %8s | %10.3f | %13s | %8.1f |\n' "$1" "$n" "$arestas" "$bag" \
      "$tamanho" "$segundos" "$entradas" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  else
    printf '| %-24s | %5s | %5s | %11s | %8s | %10s | %13s | %8s |\n' "$1" "${n:--}" "${arestas:--}" - - \
      "> $tempo s" - -
  fi
}
for arquivo in pglib_case162_ieee_dtc case_ACTIVSg500 pglib_case500_goc case1354pegase case2383wp \
               case3120sp case9241pegase; do
  escolhido "$arquivo" || continue
  "$arvore/para_matriz" --formato=arestas "$aqui/graphs/large/$arquivo.edges" >"$pasta/g.txt"
  rodar "$arquivo" "$pasta/g.txt"
done
for grade in 3x1000 6x300 7x100 8x50 10x30 10x10 12x12; do
  escolhido "grid/$grade" || continue
  "$arvore/bench/gerar_grafo" grade "${grade%x*}" "${grade#*x}" "$pasta/g.txt"
  rodar "grid/$grade" "$pasta/g.txt"
done
