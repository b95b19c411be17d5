#!/usr/bin/env bash
# The deadline benchmark: dominante with --tempo on the large graphs of bench/graphs/large/ (real
# power grids, wireless networks, random graphs), against their proved bounds and best-known sizes
# and the classic greedy set, as a Markdown table.
#   bash bench/deadline.sh [--tempos "10 60"] [--filtro REGEX] [--paralelo N] [--nucleos J] [--memoria MiB]
# --paralelo runs N graphs at once, each with J threads (-j; default: every core for one run).
# --memoria caps each run's search (dominante --memoria), whose peak the table shows.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)
tempos="10 60" filtro="" paralelo=1 nucleos=$(nproc) memoria=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tempos) tempos=${2:?}; shift 2 ;;
    --filtro) filtro=${2?}; shift 2 ;;
    --paralelo) paralelo=${2:?}; shift 2 ;;
    --nucleos) nucleos=${2:?}; shift 2 ;;
    --memoria) memoria=${2:?}; shift 2 ;;
    *) echo "usage: bash bench/deadline.sh [--tempos \"10 60\"] [--filtro REGEX] [--paralelo N] [--nucleos J] [--memoria MiB]" >&2; exit 1 ;;
  esac
done
. "$raiz/scripts/dependencies.sh"
command -v python3 >/dev/null 2>&1 || instalar python3
arvore="$raiz/build-bench"
cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$arvore" --target dominante para_matriz -j"$(nproc)" >/dev/null
grandes="$aqui/graphs/large"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
export LC_ALL=C.UTF-8

# One run: graph name, deadline; leaves "K L seconds_to_within_1% peak_kib status" in a file.
rodar() {
  local nome=$1 tempo=$2 saida="$pasta/$1.$2"
  /usr/bin/time -f "%e %M" -o "$saida.mem" "$arvore/dominante" -j "$nucleos" ${memoria:+--memoria="$memoria"} --tempo "$tempo" --progresso "$pasta/$nome.txt" \
    >"$saida.out" 2>"$saida.err" || true
  local k l status
  k=$(tail -n 1 "$saida.out" | awk '{ print NF - 5 }')
  if grep -q '^AVISO!' "$saida.err"; then
    l=$(sed -n 's/.*pelo menos \([0-9]*\)\./\1/p' "$saida.err"); status=3
  else
    l=$k; status=0
  fi
  # The first second at which the best set was within 1 % of the final one, from the progress lines.
  local primeiro
  primeiro=$(awk -v k="$k" -F', ' '/^dominante: / { split($1, t, " "); split($3, m, " ");
      if (m[2] != "-" && m[2] <= 1.01 * k) { print t[2]; exit } }' "$saida.err")
  echo "$k $l ${primeiro:-<1} $(tail -n 1 "$saida.mem") $status" >"$saida.res"  # ... wall kib status
}
export -f rodar
export arvore pasta nucleos memoria

nomes=()
while IFS=$'\t' read -r arquivo n arestas inferior conhecido fonte; do
  [ "$arquivo" = file ] && continue
  nome=${arquivo%.edges}
  [ -z "$filtro" ] || [[ $nome =~ $filtro ]] || continue
  "$arvore/para_matriz" "$grandes/$arquivo" >"$pasta/$nome.txt"
  python3 "$aqui/greedy_cds.py" "$grandes/$arquivo" >"$pasta/$nome.guloso"
  printf '%s\t%s\t%s\t%s\t%s\n' "$nome" "$n" "$arestas" "${inferior:--}" "${conhecido:--}" >"$pasta/$nome.info"
  nomes+=("$nome")
done < <(awk -F'\t' -v OFS='\t' '{ for (i = 1; i <= NF; i++) if ($i == "") $i = "-"; print }' "$grandes/bounds.tsv")
for nome in "${nomes[@]}"; do for t in $tempos; do echo "$nome $t"; done; done |
  xargs -P "$paralelo" -n 2 bash -c 'rodar "$0" "$1"'

modelo=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
echo "dominante deadline benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$raiz" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "machine: $(nproc) cores, CPU: ${modelo:-unknown}; $paralelo run(s) at a time, -j $nucleos each${memoria:+, --memoria=$memoria}"
echo
echo "| graph | n | edges | deadline s | wall s | set size | lower bound | proved LB | best known | gap % | greedy | s to within 1 % | peak MiB | status |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for nome in "${nomes[@]}"; do
  IFS=$'\t' read -r _ n arestas inferior conhecido <"$pasta/$nome.info"
  for t in $tempos; do
    read -r k l primeiro parede kib status <"$pasta/$nome.$t.res"
    gap=$(awk -v k="$k" -v l="$l" 'BEGIN { printf "%.1f", (k > 0 ? 100 * (k - l) / k : 0) }')
    mib=$(awk -v x="$kib" 'BEGIN { printf "%.0f", x / 1024 }')
    echo "| $nome | $n | $arestas | $t | $parede | $k | $l | $inferior | $conhecido | $gap | $(cat "$pasta/$nome.guloso") | $primeiro | $mib | $status |"
  done
done
echo
echo "set size K and lower bound L as dominante reports them (status 0: exact, L = K); gap = (K - L) / K;"
echo "proved LB and best known: bounds.tsv; greedy: the classic greedy set (bench/greedy_cds.py);"
echo "s to within 1 %: the first progress line whose best set was within 1 % of the final size;"
echo "wall s: the whole run, reading included."
