#!/usr/bin/env bash
# The native launcher "lumbra" with a Wine loader of this test's own ($WINE): a shell script
# that records its arguments and standard input, says it is ready on a FIFO, records the first
# signal it receives and ends with a status of its own for it. Every wait is on a FIFO.
#   /compile: SIGINT, SIGTERM and SIGHUP reach the host as SIGINT, and so does the launcher's
#             own end by SIGKILL
#   any other mode: each signal reaches the host as it came; SIGKILL of the launcher sends none
#   always: the loader runs DIR/lumbra.exe with the arguments as given and the launcher's
#           standard input, and the launcher ends with the loader's status
#
#   launcher_signals.sh LAUNCHER
set -uo pipefail
launcher=$1
dir=$(mktemp -d)
# At the end a loader left behind by a failure is let go: the FIFOs it may wait on are opened
# and closed once more.
trap '{ exec 8<>"$dir/said" 9<>"$dir/never"; exec 8<&- 9>&-; } 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The launcher runs lumbra.exe beside itself: a copy of it beside an empty lumbra.exe.
mkdir "$dir/host"
cp "$launcher" "$dir/host/lumbra"
: > "$dir/host/lumbra.exe"
mkfifo "$dir/said" "$dir/never"
cat > "$dir/wine" <<'EOF'
#!/bin/sh
# The test's Wine loader: $said is the FIFO to the test, $never one that nobody writes.
got() { echo "signal $1" > "$said"; kill "$blocker" 2>/dev/null; exit "$2"; }
trap 'got INT 20' INT
trap 'got TERM 21' TERM
trap 'got HUP 22' HUP
read -r input
cat < "$never" > /dev/null 2>&1 &
blocker=$!
printf 'ready %s|%s|%s|%s\n' "$$" "$input" "$1" "$*" > "$said"
wait "$blocker"
EOF
chmod +x "$dir/wine"
export said="$dir/said" never="$dir/never" WINE="$dir/wine"

# run_one NAME SIGNAL EXPECTED_SIGNAL EXPECTED_STATUS ARGUMENT...
run_one() {
  local name=$1 signal=$2 expected=$3 expected_status=$4
  shift 4
  echo "typed line" > "$dir/input"
  "$dir/host/lumbra" "$@" < "$dir/input" 2> "$dir/err" &
  local pid=$!
  local line=""
  read -r line < "$dir/said"
  local loader=${line#ready }
  loader=${loader%%|*}
  [ "$line" = "ready $loader|typed line|$dir/host/lumbra.exe|$dir/host/lumbra.exe $*" ] ||
    fail "$name: the loader was started as: $line"
  kill -s "$signal" "$pid"
  if [ "$signal" = KILL ]; then
    wait "$pid"
    local launcher_status=$?
    [ $launcher_status -eq 137 ] || fail "$name: the launcher ended with $launcher_status"
    # What the launcher's end sent has reached the loader by now (the kernel sends it as the
    # launcher ends); where nothing should have, a SIGTERM of the test comes next and is the
    # first the loader receives.
    # (A loader that tells the test what it got waits for the test to read it: it is there.)
    if ! kill -0 "$loader" 2>/dev/null; then
      fail "$name: the loader ended with the launcher"
      return
    fi
    [ "$expected" = INT ] || kill -s TERM "$loader"
    read -r line < "$dir/said"
  else
    read -r line < "$dir/said"
    wait "$pid"
    local status=$?
    [ $status -eq "$expected_status" ] || fail "$name: exit status $status, not $expected_status"
  fi
  [ "$line" = "signal $expected" ] || fail "$name: the loader got \"$line\", not $expected"
  [ ! -s "$dir/err" ] || fail "$name: standard error: $(cat "$dir/err")"
}

for signal in INT TERM HUP; do
  run_one "compile $signal" "$signal" INT 20 /profile 'C:\p.ini' /compile 'demo.lpj'
done
run_one "window INT" INT INT 20 'demo.lpj'
run_one "window TERM" TERM TERM 21 'demo.lpj'
run_one "new-file HUP" HUP HUP 22 /new-file 'demo.lpj' Sounds New new.wav
run_one "compile KILL" KILL INT 0 /compile 'demo.lpj'
run_one "window KILL" KILL TERM 0 'demo.lpj'

if [ $failures -ne 0 ]; then exit 1; fi
echo "launcher signals: all passed"
