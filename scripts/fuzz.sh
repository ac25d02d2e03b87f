#!/usr/bin/env bash
# Builds the fuzzers (the number texts, the batch's CSV of checks and of sizings, the command
# line's options, the sizing's inputs) with clang
# into build-fuzz/ (the fuzz preset of CMakePresets.json) and runs each for the given time (seconds, default 60) on top of its seed
# corpus in tests/fuzz/corpus; extra CMake options follow the time:
#   scripts/fuzz.sh 600     ten minutes each
# The time only bounds a run; a run fails when a property fails, never because of the time.
# Inputs that reach new code are kept in build-fuzz/corpus/ for the next run. A failing input
# is kept in build-fuzz/artifacts/ and replays with the fuzzer given its file:
#   build-fuzz/tests/fuzz/parse_number_text_fuzzer build-fuzz/artifacts/crash-...
# Once fixed, add it to tests/fuzz/corpus/, where every build replays it as a test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz

scripts/build.sh fuzz "$@"

# name and longest input: a field text of 4934 digits is the shortest whose digits alone
# overflow; an extended value is 10 bytes and one more picks the mark; 512 bytes of CSV are four
# of the batch's largest pieces (128 bytes) with rows across them, or thirty rows of five numbers
# (a run takes time in proportion to its rows; the writer's flush at 64 KB, some 2,000 rows, is
# csv_writer_test's); a few hundred bytes are a long command line or a sizing's six texts.
fuzzers=("parse_number_text 6000" "format_number_text 11" "batch 512" "batch_sizing 512"
  "command_line 512" "sizing 256")
# The sanitizer holds freed memory back for 256 MB by default, so that almost every allocation
# came from memory not touched for a long time: page faults and cache misses were more than a
# tenth of a batch run. A run of 512 bytes allocates about 30 KB; 16 MB still holds what the last
# few hundred runs freed, so a use after free within a run or the next is caught as before.
# Options given in ASAN_OPTIONS come after, and win.
export ASAN_OPTIONS=quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}
mkdir -p "$build/artifacts" "$build/logs"
for entry in "${fuzzers[@]}"; do
  read -r name max_len <<<"$entry"
  corpus="$build/corpus/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus"
  if ! "$build/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
    "$corpus" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $name failed; the input is in $build/artifacts/, the log in $log" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $name: $runs executions in ${seconds} s, no property failed"
done
