#!/usr/bin/env bash
# How much the search's cost depends on the numbering: each graph of known.tsv (and the 10x30 grid
# numbered along either side) as given and under three seeded random relabellings, one search of
# one thread each, four at a time. Prints one row a run (graph, seed, seconds or "-", nodes,
# entries, size), then per graph the worst and the best relabelled time over the one as given.
#   bash bench/numbering.sh [--tempo S] [--filtro REGEX] [--medir PROGRAM] [-- MEDIR_OPTIONS...]
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)
tempo=60 filtro="" medir="" extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --tempo) tempo=${2:?}; shift 2 ;;
    --filtro) filtro=${2?}; shift 2 ;;
    --medir) medir=${2:?}; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: bash bench/numbering.sh [--tempo S] [--filtro REGEX] [--medir PROGRAM] [-- OPTIONS...]" >&2; exit 1 ;;
  esac
done
if [ -z "$medir" ]; then
  arvore="$raiz/build-bench"
  cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
  cmake --build "$arvore" --target medir gerar_grafo -j4 >/dev/null
  medir="$arvore/bench/medir"
fi
gerar="$(dirname "$medir")/gerar_grafo"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

casos=()
while IFS=$'\t' read -r arquivo _; do
  [ "$arquivo" = file ] && continue
  casos+=("${arquivo%.txt}|$aqui/graphs/$arquivo")
done <"$aqui/graphs/known.tsv"
for g in 10x30 30x10; do
  "$gerar" grade "${g%x*}" "${g#*x}" "$pasta/grade_$g.txt"
  casos+=("grid/$g|$pasta/grade_$g.txt")
done
tarefas="$pasta/tarefas"
: >"$tarefas"
for caso in "${casos[@]}"; do
  nome=${caso%%|*} arquivo=${caso#*|}
  [ -z "$filtro" ] || [[ $nome =~ $filtro ]] || continue
  for semente in 0 1 2 3; do
    saida="$pasta/$(echo "$nome" | tr '/=' '__')_$semente.txt"
    python3 "$aqui/relabel.py" "$arquivo" "$saida" "$semente"
    printf '%s\t%s\t%s\n' "$nome" "$semente" "$saida" >>"$tarefas"
  done
done
medir_um() {  # graph seed file: one row
  local linha codigo=0
  linha=$(timeout -k 5 "$tempo" "$medir" "$3" "${extra[@]}" 2>/dev/null) || codigo=$?
  read -r _ _ tamanho segundos nos entradas _ <<<"$linha" || true
  [ $codigo -eq 0 ] || { segundos=- tamanho=-; }
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$segundos" "${nos:--}" "${entradas:--}" "$tamanho"
}
export -f medir_um
export medir tempo
resultados="$pasta/resultados"
EXTRA="${extra[*]}" xargs -P 4 -L 1 -a "$tarefas" bash -c 'extra=($EXTRA); medir_um "$@"' _ >"$resultados"
LC_ALL=C sort -t$'\t' -k1,1 -k2,2n "$resultados"
echo
python3 - "$resultados" "$tempo" <<'PY'
import sys
linhas = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
limite = float(sys.argv[2])
por = {}
for nome, semente, seg, nos, ent, tam in linhas:
    por.setdefault(nome, {})[int(semente)] = (float(seg) if seg != "-" else None, nos, ent)
print("| graph | as given s | worst/given | best/given | nodes given | nodes worst |")
print("|---|---:|---:|---:|---:|---:|")
for nome in sorted(por):
    r = por[nome]
    dado = r.get(0, (None,))[0]
    outros = [r[s][0] for s in (1, 2, 3) if s in r]
    if dado is None:
        cel = "> %g" % limite
        pior = melhor = "-"
    else:
        t = [x if x is not None else float("inf") for x in outros]
        base = max(dado, 0.01)
        pior = "> %.1f" % (limite / base) if max(t) == float("inf") else "%.2f" % (max(max(t), 0.01) / base)
        melhor = "%.2f" % (max(min(t), 0.01) / base) if min(t) != float("inf") else "-"
        cel = "%.3f" % dado
    nos_pior = max((r[s] for s in (1, 2, 3) if s in r), key=lambda x: x[0] if x[0] is not None else float("inf"))[1]
    print("| %s | %s | %s | %s | %s | %s |" % (nome, cel, pior, melhor, r.get(0, (0, "-"))[1], nos_pior))
PY
