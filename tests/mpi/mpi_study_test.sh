#!/usr/bin/env bash
# orvelsim-cli-mpi study under mpirun against orvelsim-cli study: the same
# report and the same --days-csv for RANKS ranks, and bad input refused by
# every rank alike (status 2, one line) without a hang; Ctrl+C gives the
# partial report of days 0 … n-1, and a killed rank leaves no partial file.
#   mpi_study_test.sh CLI CLI_MPI RANKS
set -euo pipefail
cli=$1 mpi=$2 ranks=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run_mpi() { timeout 120 mpirun --quiet --oversubscribe -n "$ranks" "$mpi" "$@"; }
fail() { echo "FAIL ($ranks ranks): $*" >&2; exit 1; }
no_part_files() { ! ls "$dir" | grep -q '\.part$' || fail "partial file left: $(ls "$dir")"; }
# The ranks mpirun $1 started (read from /proc: no procps needed).
ranks_of() {
  local stat pid comm state ppid rest
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest <"$stat" 2>/dev/null || continue
    [ "$ppid" = "$1" ] && [[ $comm == "(orvelsim-cli"* ]] && echo "$pid"
  done
  return 0
}
# Starts a long study in the background (its mpirun's pid in $job) and
# waits until every rank has begun.
start_long_study() {
  mpirun --quiet --oversubscribe -n "$ranks" "$mpi" study --days 1000000 --seed 3 --threads 1 \
    --days-csv "$dir/long.csv" >"$dir/long.out" 2>"$dir/long.err" &
  job=$!
  for _ in $(seq 200); do
    [ "$(ranks_of "$job" | wc -l)" -ge "$ranks" ] && break
    sleep 0.05
  done
  sleep 1
}

# Seven days over the ranks, so that they get unequal shares, across the
# 2^32 wrap of the day seeds.
args=(study --seats 4 --games 400 --levels 1,2,5,6 --rates 1,0.5,0.55,0 --seed 4294967293 --days 7 --threads 1)
for format in table json; do
  "$cli" "${args[@]}" --format "$format" --days-csv "$dir/cli.csv" >"$dir/cli.out"
  run_mpi "${args[@]}" --format "$format" --days-csv "$dir/mpi.csv" >"$dir/mpi.out" || fail "status $? ($format)"
  cmp -s "$dir/cli.out" "$dir/mpi.out" || { diff "$dir/cli.out" "$dir/mpi.out" >&2; fail "report differs ($format)"; }
  cmp -s "$dir/cli.csv" "$dir/mpi.csv" || { diff "$dir/cli.csv" "$dir/mpi.csv" >&2; fail "--days-csv differs"; }
  no_part_files
done

# Bad input: one line from rank 0, status 2 from mpirun, no rank left waiting.
check_refusal() {
  local expected=$1; shift
  set +e
  run_mpi study "$@" >"$dir/out" 2>"$dir/err"
  local status=$?
  set -e
  [ "$status" -eq 2 ] || fail "status $status for $*: $(cat "$dir/err")"
  [ "$(cat "$dir/err")" = "$expected" ] || fail "stderr for $*: $(cat "$dir/err")"
  [ ! -s "$dir/out" ] || fail "stdout for $*"
}
check_refusal "orvelsim-cli-mpi: --days: 日数は、1から10000000にしてください。" --days 0
check_refusal "orvelsim-cli-mpi: --threads: スレッド数は、1から1024にしてください。" --days 1 --threads 1025
check_refusal "orvelsim-cli-mpi: --days-csv: /dev/null/d.csv を作れません（Not a directory）。" --days 1 --days-csv /dev/null/d.csv

# Ctrl+C: the report marked partial, the day file days 0 … n-1 and nothing
# after a rank that did not finish its own days.
start_long_study
kill -INT "$job"
wait "$job" || true
grep -q "（中断、途中まで）" "$dir/long.out" || fail "no partial report: $(cat "$dir/long.err")"
days=$(($(wc -l <"$dir/long.csv") - 1))
[ "$days" -gt 0 ] || fail "no day in the partial day file"
awk -F, 'NR > 1 && $1 != NR - 2 { exit 1 }' "$dir/long.csv" || fail "the partial day file has a gap"
grep -q "^多日シミュレーション：$days / 1000000日" "$dir/long.out" || fail "the report is not of the file's $days days"
no_part_files

# A rank killed on the way ends the job; no partial day file is left.
rm -f "$dir/long.csv"
start_long_study
kill -KILL "$(ranks_of "$job" | tail -1)"
if wait "$job"; then fail "a killed rank ended the job with status 0"; fi
no_part_files
[ ! -e "$dir/long.csv" ] || fail "a day file from a job that failed"
echo "ok: $ranks ranks"
