# Sourced by the start-up benchmarks: runs in alternating rounds, and their spread.

# alternate RUNS FIRST SECOND DIR: RUNS rounds of the two commands, each called with the
# file its figures go to (DIR/FIRST, DIR/SECOND), swapping which goes first every round.
alternate() {
  local runs=$1 first=$2 second=$3 dir=$4 i
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      "$first" "$dir/$first"; "$second" "$dir/$second"
    else
      "$second" "$dir/$second"; "$first" "$dir/$first"
    fi
  done
}

# min, median and max of the numbers on standard input, to DIGITS decimals
spread() {
  sort -g | awk -v digits="$1" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.*f %.*f %.*f\n", digits, v[1], digits, m, digits, v[NR] }'
}

# time_run FILE COMMAND...: one run of the command, its wall microseconds appended to FILE
time_run() {
  local out=$1; shift
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} )) >>"$out"
}

# the microseconds of FILE, one a line, as milliseconds
in_ms() { awk '{ print $1 / 1000 }' "$1"; }
