#!/usr/bin/env bash
# The heuristic on the large graphs: builds medir_heuristica in Release, runs it on every edge list
# of bench/graphs/large with each time budget (a few runs at once), and prints one Markdown table.
# A budget of 0 s leaves the greedy set, pruned. The gap is against the best size known when one
# is listed, else against the proved lower bound (marked L). "to final": when the last set came.
#   bash bench/heuristic.sh [--tempo "0 10 60"] [--paralelo 6] [--filtro REGEX] [--semente K]
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)
grafos="$aqui/graphs/large"

tempos="0 10 60"
paralelo=6
filtro=""
semente=1
uso() { sed -n '7p' "$0" | sed 's/^#  *//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --tempo) tempos=${2:?}; shift 2 ;;
    --paralelo) paralelo=${2:?}; shift 2 ;;
    --filtro) filtro=${2?}; shift 2 ;;
    --semente) semente=${2:?}; shift 2 ;;
    -h|--help) uso; exit 0 ;;
    *) uso >&2; exit 1 ;;
  esac
done

. "$raiz/scripts/dependencies.sh"
arvore="$raiz/build-bench"
cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$arvore" --target medir_heuristica -j"$paralelo" >/dev/null

saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
export MEDIR="$arvore/bench/medir_heuristica" GRAFOS="$grafos" SAIDA="$saida" SEMENTE="$semente"
# One run: "n edges size seconds valid" into a file named after the graph and the budget.
rodar() { "$MEDIR" "$GRAFOS/$2.edges" --tempo "$1" --semente "$SEMENTE" > "$SAIDA/$2.$1"; }
export -f rodar

nomes=$(cd "$grafos" && ls -- *.edges | sed 's/\.edges$//' | { grep -E -- "${filtro:-.}" || true; })
[ -n "$nomes" ] || { echo "no graph matches '$filtro'" >&2; exit 1; }
for t in $tempos; do
  for nome in $nomes; do echo "$t $nome"; done
done | xargs -P "$paralelo" -L 1 bash -c 'rodar "$@"' _

# Best known and lower bound by file, from bounds.tsv (columns file n edges lower_bound best_known).
cabecalho="| graph | n | edges | best known | lower bound |"
linha="|---|---:|---:|---:|---:|"
for t in $tempos; do
  etiqueta=$([ "$t" = 0 ] && echo greedy || echo "$t s")
  cabecalho+=" size $etiqueta | gap $etiqueta | to final $etiqueta |"
  linha+="---:|---:|---:|"
done
echo "$cabecalho"
echo "$linha"
for nome in $nomes; do
  inferior=$(awk -F'\t' -v f="$nome.edges" '$1 == f { print $4 }' "$grafos/bounds.tsv")
  melhor=$(awk -F'\t' -v f="$nome.edges" '$1 == f { print $5 }' "$grafos/bounds.tsv")
  read -r n arestas _ _ _ < "$saida/$nome.$(echo $tempos | cut -d' ' -f1)" || true
  texto="| $nome | ${n:-?} | ${arestas:-?} | ${melhor:--} | ${inferior:--} |"
  for t in $tempos; do
    if read -r _ _ tamanho segundos valido < "$saida/$nome.$t" && [ "$valido" = 1 ]; then
      referencia=${melhor:-$inferior}
      if [ -n "$referencia" ]; then
        marca=$([ -n "$melhor" ] && echo "" || echo " L")
        lacuna=$(awk -v k="$tamanho" -v r="$referencia" 'BEGIN { printf "%.1f %%", 100 * (k - r) / r }')
        lacuna+="$marca"
      else
        lacuna="-"
      fi
      texto+=" $tamanho | $lacuna | $segundos s |"
    else
      texto+=" invalid | - | - |"
    fi
  done
  echo "$texto"
done
