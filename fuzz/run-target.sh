#!/usr/bin/env bash
# Runs one fuzz target with the project's limits: at most 64 MiB in one
# allocation and 1 GiB resident, 10 s for one input.
#   run-target.sh replay TARGET DIR                runs every kept input of DIR/seeds and DIR/repro once
#   run-target.sh run TARGET DIR SECONDS WORK [OPTION...]
#                                                  fuzzes for SECONDS from the kept inputs; new inputs
#                                                  go to WORK/corpus, a finding to WORK/findings/; the
#                                                  options go to libFuzzer
set -euo pipefail
mode=$1 target=$2 dir=$3
options=(-rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10)
[ -f "$dir/dict" ] && options+=(-dict="$dir/dict")
kept=()
for sub in seeds repro; do
  [ -d "$dir/$sub" ] && kept+=("$dir/$sub")
done

case "$mode" in
  replay)
    mapfile -t inputs < <(find "${kept[@]}" -type f | sort)
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "no kept inputs in $dir" >&2
      exit 1
    fi
    exec "$target" "${options[@]}" "${inputs[@]}"
    ;;
  run)
    seconds=$4 work=$5
    shift 5
    mkdir -p "$work/corpus" "$work/findings"
    exec "$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/findings/" "$@" "$work/corpus" "${kept[@]}"
    ;;
  *)
    echo "usage: $0 replay TARGET DIR | run TARGET DIR SECONDS WORK" >&2
    exit 2
    ;;
esac
