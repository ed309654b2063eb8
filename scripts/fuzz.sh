#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan
# in build-fuzz/ (the normal gcc build is not touched) and fuzzes each one,
# one worker each, starting from its kept inputs.
#   scripts/fuzz.sh [TARGET...]          every target (or the named ones) for 20 s each, one after the other
#   scripts/fuzz.sh --time S [TARGET...] for S seconds each
#   scripts/fuzz.sh --long [TARGET...]   for 5 minutes each
#   scripts/fuzz.sh --parallel ...       all targets at the same time, one process each
#   scripts/fuzz.sh --build              only builds; prints the build folder last
#   scripts/fuzz.sh --seeds              rewrites fuzz/<target>/seeds/ from the library
#   scripts/fuzz.sh ... -- OPTION...     passes the options to libFuzzer (e.g. -fork=1 -ignore_crashes=1
#                                        to go on past a fault already known)
# A finding is kept in build-fuzz/fuzz/work/<target>/findings/; copy it to
# fuzz/<target>/repro/ so that it is replayed by every test run from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20 parallel=0 build_only=0 seeds=0 targets=() options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift ;;
    --long) seconds=300 ;;
    --parallel) parallel=1 ;;
    --build) build_only=1 ;;
    --seeds) seeds=1 ;;
    --) shift; options=("$@"); break ;;
    -*) sed -n '2,14p' "$0" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done

scripts/install-deps.sh >&2
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXDRAL_FUZZ=ON \
    -DVEXDRAL_BUILD_TESTS=OFF -DVEXDRAL_BUILD_BENCH=OFF >&2
fi
cmake --build "$dir" --target fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
if [ "$build_only" = 1 ]; then
  echo "$dir"
  exit 0
fi
if [ "$seeds" = 1 ]; then
  "$dir/fuzz/fuzz_seeds" fuzz
  exit 0
fi

if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [ -d "fuzz/$name/seeds" ] && targets+=("$name")
  done
fi

logs=$dir/fuzz/logs
mkdir -p "$logs"
run() {
  fuzz/run-target.sh run "$dir/fuzz/fuzz_$1" "fuzz/$1" "$seconds" "$dir/fuzz/work/$1" "${options[@]}" \
    >"$logs/$1.log" 2>&1
}
failed=()
if [ "$parallel" = 1 ]; then
  echo "Fuzzing ${#targets[@]} targets for ${seconds} s, all at once" >&2
  pids=()
  for t in "${targets[@]}"; do run "$t" & pids+=($!); done
  for i in "${!targets[@]}"; do wait "${pids[$i]}" || failed+=("${targets[$i]}"); done
else
  for t in "${targets[@]}"; do
    echo "Fuzzing $t for ${seconds} s" >&2
    run "$t" || failed+=("$t")
  done
fi

printf '%-16s %12s %10s %8s %8s  %s\n' target runs exec/s cov ft result
for t in "${targets[@]}"; do
  log=$logs/$t.log
  # The last status line: "#RUNS ... cov: N ft: N ... exec/s: N".
  last=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -n 1 || true)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
  ft=$(grep -oE 'ft: [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  [ -n "$rate" ] || rate=$(grep -oE 'exec/s:? [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
  result=ok
  [[ " ${failed[*]} " == *" $t "* ]] && result="FAULT: see $log and $dir/fuzz/work/$t/findings/"
  printf '%-16s %12s %10s %8s %8s  %s\n' "$t" "${runs:--}" "${rate:--}" "${cov:--}" "${ft:--}" "$result"
done
[ ${#failed[@]} -eq 0 ]
