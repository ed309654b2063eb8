#!/usr/bin/env bash
# Runs one fuzz target with the project's limits: at most 64 MiB in one
# allocation and 1 GiB resident; while fuzzing on its own, 10 s for one input.
# The test run's modes (replay, short) set no time for one input: a slow
# machine must not turn an input into a fault, nor end an input's run of the
# memory limits; the test's own time-out ends an input that never ends.
#   run-target.sh replay TARGET DIR
#       runs every kept input of DIR/seeds and DIR/repro once. An input listed
#       in known-faults.txt (beside DIR) must still fail, and is reported.
#   run-target.sh run TARGET DIR SECONDS WORK [OPTION...]
#       fuzzes for SECONDS from the kept inputs that are not listed; new
#       inputs go to WORK/corpus, a finding to WORK/findings/; the options go
#       to libFuzzer.
#   run-target.sh short TARGET DIR SECONDS WORK
#       as run, for the test run: a target with a listed input is skipped
#       (exit 75; libFuzzer reports a finding with 77), as it would only stop
#       at that fault again. Its mutations follow a fixed seed, so every
#       machine walks the same inputs and a slower one only fewer of them.
set -euo pipefail
mode=$1 target=$2 dir=$3
name=$(basename "$dir")
input_seconds=0
if [ "$mode" = run ]; then input_seconds=10; fi
options=(-rss_limit_mb=1024 -malloc_limit_mb=64 -timeout="$input_seconds")
# A larger request fails at once, before the allocator maps it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=64"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-runtime.supp"
[ -f "$dir/dict" ] && options+=(-dict="$dir/dict")
kept=()
for sub in seeds repro; do
  [ -d "$dir/$sub" ] && kept+=("$dir/$sub")
done
known=()
list=$(dirname "$dir")/known-faults.txt
if [ -f "$list" ]; then
  mapfile -t known < <(sed -n "s|^\($name/[^ #]*\).*|\1|p" "$list")
fi
# The kept inputs that are not listed.
inputs=()
while IFS= read -r input; do
  [[ " ${known[*]} " == *" $name/${input#"$dir"/} "* ]] || inputs+=("$input")
done < <(find "${kept[@]}" -type f | sort)
if [ ${#inputs[@]} -eq 0 ]; then
  echo "no kept inputs in $dir" >&2
  exit 1
fi

case "$mode" in
  replay)
    # Allocation stacks through the C++ library too: slower, but only a few inputs run.
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    "$target" "${options[@]}" "${inputs[@]}"
    for input in "${known[@]}"; do
      # Unsymbolized: only the failure counts here, and symbolizing takes seconds.
      if ASAN_OPTIONS="$ASAN_OPTIONS:symbolize=0" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}symbolize=0" \
        "$target" "${options[@]}" "$(dirname "$dir")/$input" >/dev/null 2>&1; then
        echo "$input passes now: remove it from $list" >&2
        exit 1
      fi
      echo "$input still fails, as known-faults.txt says"
    done
    ;;
  run | short)
    seconds=$4 work=$5
    shift 5
    if [ "$mode" = short ] && [ ${#known[@]} -gt 0 ]; then
      echo "not fuzzed: ${#known[@]} kept inputs of $name still fail (see $list)"
      exit 75
    fi
    [ "$mode" = short ] && set -- -seed=1 "$@"
    # The corpus starts from the inputs that pass.
    rm -rf "$work/kept"
    mkdir -p "$work/corpus" "$work/findings" "$work/kept"
    cp "${inputs[@]}" "$work/kept/"
    exec "$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$work/kept"
    ;;
  *)
    echo "usage: $0 replay TARGET DIR | run TARGET DIR SECONDS WORK [OPTION...] | short TARGET DIR SECONDS WORK" >&2
    exit 2
    ;;
esac
