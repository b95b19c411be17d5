#!/usr/bin/env bash
# The benchmark: builds medir and gerar_grafo in Release, runs the search on the shipped graphs,
# on generated random graphs and grids, and the plain search beside the fast one on small random
# graphs, one run at a time, and prints the figures as tables that paste into Markdown as they are.
#   bash bench/run.sh [--tempo S] [--tempo-simples S] [--filtro REGEX] [--sem-simples] [--sem RULE]...
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/.." && pwd)

tempo=60
tempo_simples=600
filtro=""
com_simples=1
sem=() desligadas=""
ajuda() {
  cat <<'EOF'
usage: bash bench/run.sh [--tempo S] [--tempo-simples S] [--filtro REGEX] [--sem-simples] [--sem RULE]...
  --tempo S          time limit of each run of the fast search, in seconds (default 60)
  --tempo-simples S  time limit of each run of the plain search (default 600)
  --filtro REGEX     only the rows whose graph name matches REGEX (extended regular expression),
                     e.g. 'lms/v30', 'ieee|lpnmr', 'rand/|grid/', 'n12_'
  --sem-simples      leave out the plain search against the fast one
  --sem RULE         switch one bound or rule of the fast search off (repeatable): cobertura,
                     subida_das_parcelas, parcelas_mantidas, descarte_por_parcelas, ultimos,
                     distancia, forcados, passes, decomposicao, sacos_ligados
EOF
}
while [ $# -gt 0 ]; do
  case "$1" in
    --tempo) tempo=${2:?}; shift 2 ;;
    --tempo-simples) tempo_simples=${2:?}; shift 2 ;;
    --filtro) filtro=${2?}; shift 2 ;;
    --sem-simples) com_simples=0; shift ;;
    --sem) sem+=(--sem "${2:?}"); desligadas+="${desligadas:+, }$2"; shift 2 ;;
    -h|--help) ajuda; exit 0 ;;
    *) ajuda >&2; exit 1 ;;
  esac
done
[[ $tempo =~ ^[1-9][0-9]*$ && $tempo_simples =~ ^[1-9][0-9]*$ ]] || { echo "time limits are whole seconds, at least 1" >&2; exit 1; }

. "$raiz/scripts/dependencies.sh"
arvore="$raiz/build-bench"
cmake -S "$raiz" -B "$arvore" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$arvore" --target medir gerar_grafo -j"$(nproc)" >/dev/null
medir="$arvore/bench/medir"
gerar="$arvore/bench/gerar_grafo"
graficos="$aqui/graphs"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
# Cells are padded by characters, not bytes, so that "≤" does not shift its row.
export LC_ALL=C.UTF-8

escolhido() { [ -z "$filtro" ] || [[ $1 =~ $filtro ]]; }

# One cell: width, l or r (alignment), text.
celula() {
  local espaco=$(( $1 - ${#3} )) brancos=""
  [ $espaco -gt 0 ] && printf -v brancos '%*s' $espaco ''
  if [ "$2" = l ]; then printf '| %s%s ' "$3" "$brancos"; else printf '| %s%s ' "$brancos" "$3"; fi
}
linha() {  # alternating widths, alignments and texts come from the arrays larguras/lados
  local i=0
  for texto in "$@"; do celula "${larguras[i]}" "${lados[i]}" "$texto"; i=$((i + 1)); done
  printf '|\n'
}
separador() {
  local i
  for i in "${!larguras[@]}"; do
    local tracos
    printf -v tracos '%*s' "${larguras[i]}" ''
    tracos=${tracos// /-}
    if [ "${lados[i]}" = r ]; then printf '|%s:' "-$tracos"; else printf '|%s-' "-$tracos"; fi
  done
  printf '|\n'
}

# Runs medir once under a time limit and leaves what it said in r_*; r_estado is ok, tempo or erro.
# The fast search gets the rules switched off by --sem; the plain one (--simples) nothing else.
rodar() {
  local saida codigo=0 extra=("${@:3}")
  [ ${#extra[@]} -gt 0 ] || extra=(${sem[@]+"${sem[@]}"})
  saida=$(timeout -k 5 "$2" "$medir" "$1" ${extra[@]+"${extra[@]}"} 2>"$pasta/erro") || codigo=$?
  r_n=- r_arestas=- r_tamanho=- r_segundos=- r_nos=- r_entradas=- r_cortes=() r_kib=- r_valido=0 r_membros=""
  local c1 c2 c3 c4 c5 c6 c7
  read -r r_n r_arestas r_tamanho r_segundos r_nos r_entradas c1 c2 c3 c4 c5 c6 c7 r_kib r_valido r_membros <<<"$saida" || true
  r_cortes="$c1/$c2/$c3/$c4/$c5/$c7"
  if [ $codigo -eq 0 ]; then r_estado=ok
  elif [ $codigo -eq 124 ] || [ $codigo -eq 137 ]; then r_estado=tempo
  else r_estado=erro; sed 's/^/  /' "$pasta/erro" >&2
  fi
  : "${r_n:=-}" "${r_arestas:=-}"
}
segundos() { if [ "$r_estado" = ok ]; then printf '%.6f' "$r_segundos"; elif [ "$r_estado" = tempo ]; then printf '> %s s' "$1"; else printf 'error'; fi; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The rows of the first table: name, file, and the known size with its source where there is one.
nomes=() arquivos=() conhecidos=() fontes=()
listados=" "
while IFS=$'\t' read -r arquivo n arestas tamanho fonte; do
  [ "$arquivo" = file ] && continue
  listados+="$arquivo "
  nome=${arquivo%.txt}
  escolhido "$nome" || continue
  nomes+=("$nome") arquivos+=("$graficos/$arquivo") conhecidos+=("$n $arestas $tamanho") fontes+=("$fonte")
done <"$graficos/known.tsv"
while read -r arquivo; do
  arquivo=${arquivo#"$graficos/"}
  [[ $listados == *" $arquivo "* ]] && continue
  nome=${arquivo%.txt}
  escolhido "$nome" || continue
  nomes+=("$nome") arquivos+=("$graficos/$arquivo") conhecidos+=("") fontes+=("")
done < <(find "$graficos" -name '*.txt' | LC_ALL=C sort)
# Seed 1 for each size and density, or the first seed after it whose graph is connected.
for n in 20 40 60 80 100; do
  for p in 0.05 0.1 0.2 0.3 0.5; do
    semente=$("$gerar" "$n" "$p" 1 "$pasta/g.txt")
    nome="rand/n${n}_p${p}_s$semente"
    escolhido "$nome" || continue
    mv "$pasta/g.txt" "$pasta/n${n}_p$p.txt"
    nomes+=("$nome") arquivos+=("$pasta/n${n}_p$p.txt") conhecidos+=("") fontes+=("")
  done
done
for lado in 8 10; do
  nome="grid/${lado}x$lado"
  escolhido "$nome" || continue
  "$gerar" grade "$lado" "$lado" "$pasta/grade_$lado.txt"
  nomes+=("$nome") arquivos+=("$pasta/grade_$lado.txt") conhecidos+=("") fontes+=("")
done
# The plain search's rows: a few graphs of each size, each from the seed after the last one used.
simples_nomes=() simples_arquivos=()
if [ $com_simples -eq 1 ]; then
  for n in 12 13 14; do
    quantos=2
    [ "$n" -eq 14 ] && quantos=1
    proxima=1
    for ((k = 0; k < quantos; k++)); do
      semente=$("$gerar" "$n" 0.3 "$proxima" "$pasta/s.txt")
      proxima=$((semente + 1))
      nome="rand/n${n}_p0.3_s$semente"
      escolhido "$nome" || continue
      mv "$pasta/s.txt" "$pasta/simples_${n}_$semente.txt"
      simples_nomes+=("$nome") simples_arquivos+=("$pasta/simples_${n}_$semente.txt")
    done
  done
fi

largura=5
for nome in "${nomes[@]}" "${simples_nomes[@]}"; do [ ${#nome} -gt "$largura" ] && largura=${#nome}; done
modelo=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
[ -n "$modelo" ] || modelo=$(lscpu 2>/dev/null | sed -n 's/^Model name:[[:space:]]*//p' | head -n 1)
versao=$(git -C "$raiz" rev-parse --short HEAD 2>/dev/null || echo unknown)
echo "dominante benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $versao"
echo "machine: $(nproc) cores, CPU: ${modelo:-unknown}; one run at a time, the search uses one core"
echo "time limit per run: $tempo s (plain search: $tempo_simples s)${desligadas:+; rules off: $desligadas}"
inicio=$SECONDS

if [ ${#nomes[@]} -gt 0 ]; then
  echo
  larguras=("$largura" 5 6 8 12 12 12 10 34 9) lados=(l r r r l r r r r r)
  linha graph n edges "set size" "known.tsv" seconds "search nodes" "entries" "cuts cov/last/dist/disc/kept/fresh" "peak MiB"
  separador
  acima=0
  for i in "${!nomes[@]}"; do
    rodar "${arquivos[i]}" "$tempo"
    confere=- tamanho=- nos=- entradas=- cortes=- memoria=-
    if [ "$r_estado" = ok ]; then
      tamanho=$r_tamanho nos=$r_nos entradas=$r_entradas cortes=$r_cortes memoria=$(mib "$r_kib")
      if [ "$r_valido" != 1 ]; then confere="no (invalid)"
      elif [ -n "${conhecidos[i]}" ]; then
        read -r k_n k_arestas k_tamanho <<<"${conhecidos[i]}"
        if [ "$r_n $r_arestas" != "$k_n $k_arestas" ]; then confere=no
        elif [[ ${fontes[i]} == *"best known"* ]]; then
          if [ "$r_tamanho" -le "$k_tamanho" ]; then confere="≤ best known"; else confere=no; fi
        elif [ "$r_tamanho" -eq "$k_tamanho" ]; then confere=yes
        else confere=no
        fi
      fi
    else
      acima=$((acima + 1))
    fi
    linha "${nomes[i]}" "$r_n" "$r_arestas" "$tamanho" "$confere" "$(segundos "$tempo")" "$nos" "$entradas" "$cortes" "$memoria"
  done
  echo
  echo "Rows: ${#nomes[@]}, not finished within the limit: $acima."
  echo "rand/nN_pP_sS: N vertices, each pair an edge with probability P, drawn from seed S (seed 1,"
  echo "or the first seed after it whose graph is connected). grid/LxC: L rows by C columns."
  echo "seconds: one search (one under 0.05 s is repeated and the mean shown). search nodes: nodes of"
  echo "branch and bound; entries: entries of the decompositions' tables. cuts: nodes cut by the"
  echo "coverage bound, the last-members test, the distance bound, the ruling out by shares, the kept"
  echo "shares after ruling out a vertex, and the fresh shares computed then."
fi

if [ ${#simples_nomes[@]} -gt 0 ]; then
  echo
  larguras=("$largura" 3 5 8 12 12 12 9) lados=(l r r r r r r l)
  linha graph n edges "set size" "plain s" "fast s" "plain/fast" identical
  separador
  for i in "${!simples_nomes[@]}"; do
    rodar "${simples_arquivos[i]}" "$tempo"
    rapido_estado=$r_estado rapido_s=$r_segundos rapido="$r_tamanho $r_membros" rapido_seg=$(segundos "$tempo") rapido_valido=$r_valido
    rodar "${simples_arquivos[i]}" "$tempo_simples" --simples
    simples="$r_tamanho $r_membros" simples_seg=$(segundos "$tempo_simples")
    razao=- igual=- tamanho=-
    [ "$rapido_estado" = ok ] && tamanho=${rapido%% *}
    if [ "$rapido_estado" = ok ] && [ "$r_estado" = ok ]; then
      razao=$(awk -v a="$r_segundos" -v b="$rapido_s" 'BEGIN { if (b > 0) printf "%.0f", a / b; else print "-" }')
      if [ "$simples" = "$rapido" ]; then igual=yes; else igual="no"; fi
      [ "$r_valido$rapido_valido" = 11 ] || igual="no (invalid)"
    elif [ "$rapido_estado" = ok ] && [ "$r_estado" = tempo ]; then
      razao=$(awk -v a="$tempo_simples" -v b="$rapido_s" 'BEGIN { if (b > 0) printf "> %.0f", a / b; else print "-" }')
    fi
    linha "${simples_nomes[i]}" "$r_n" "$r_arestas" "$tamanho" "$simples_seg" "$rapido_seg" "$razao" "$igual"
  done
  echo
  echo "identical: the same size and the same members from both searches."
fi
echo
echo "Total: $((SECONDS - inicio)) s."
