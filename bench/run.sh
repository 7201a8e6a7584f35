#!/usr/bin/env bash
# Runs every benchmark at the sizes its targets name and prints one line per
# target (figure, floor measured in the same run, ratio); the whole output
# goes to BUILD/bench.log. Usage: bench/run.sh BUILD
set -uo pipefail
bin="${1:-build}/bin"
log="${1:-build}/bench.log"
: > "$log"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
status=0
run() {
  echo "== $*" >> "$log"
  QT_QPA_PLATFORM=offscreen "$bin/$@" >> "$log" 2>&1 || { echo "$1 failed (see $log)"; status=1; }
  grep '^target' "$log" | sed -n "$((done + 1)),\$p"
  done=$(grep -c '^target' "$log")
}
done=0
run bench_bigfolder 1000000
run bench_listsort 1000000
run bench_cli 1000000
run bench_search 200 1000
run bench_export 100000
run bench_spreadsheet 65535
run bench_backup 200
run bench_undo 1000000
run bench_rules 100000
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
