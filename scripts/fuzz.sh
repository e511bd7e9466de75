#!/usr/bin/env bash
# Fuzzes the five loaders: builds the harnesses (clang, libFuzzer, address and undefined-behaviour
# sanitizers), then runs all five at once, each over its seeds (the shipped content, the replays, the
# regression inputs of fuzz/seeds/) and for FUZZ_SECONDS more. Fails on a crash, a sanitizer report, a hang
# or a refusal without a reason; the input that did it is kept in build/fuzz/work/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
jobs=${JOBS:-$(nproc)}

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
work=build/fuzz/work
rm -rf "$work/seeds" "$work/findings"
mkdir -p "$work/seeds/content_json" "$work/seeds/localisation" "$work/seeds/bundle" "$work/findings"
cp content/startup.json "$work/seeds/content_json/"
cp content/localization.csv "$work/seeds/localisation/"
build/fuzz/src/app/lightbulb --pack-bundle "$work/levelBundle" --content-dir content >/dev/null
{ printf '\0'; cat "$work/levelBundle"; } > "$work/seeds/bundle/shipped.bundle"

declare -A seeds=(
  [content_json]="$work/seeds/content_json content/levels content/config content/ui fuzz/seeds/content_json"
  [localisation]="$work/seeds/localisation fuzz/seeds/localisation"
  [bundle]="$work/seeds/bundle fuzz/seeds/bundle"
  [prefs]="fuzz/seeds/prefs"
  [replay]="content/solutions tests/replays fuzz/seeds/replay"
)
harnesses=(content_json localisation bundle prefs replay)

declare -A pids
for h in "${harnesses[@]}"; do
  mkdir -p "$work/corpus/$h"  # what the fuzzer adds; the first folder is the one it writes to
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin/fuzz_$h" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$work/findings/$h-" "$work/corpus/$h" ${seeds[$h]} > "$work/$h.log" 2>&1 &
  pids[$h]=$!
done

failed=0
total=0
for h in "${harnesses[@]}"; do
  if wait "${pids[$h]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$h.log" | tail -1)
    total=$((total + ${runs:-0}))
    echo "fuzz $h: ${runs:-0} runs in ${seconds} s, no failure"
  else
    failed=1
    echo "fuzz $h: FAILED (log $work/$h.log, input in $work/findings/)"
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$work/$h.log" | head -20 || true
  fi
done
echo "fuzz: $total runs over the five loaders"
exit $failed
