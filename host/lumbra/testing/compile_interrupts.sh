#!/usr/bin/env bash
# lumbra /compile under Wine, its compiler one that never ends (zyrbase_test_compiler -mode
# hang), sent the signals a shell sends. Each run waits on FIFOs, never on time: the compiler
# writes "started" to one when it runs and holds it open until it ends, so that the end of the
# FIFO's stream is the compiler's end.
#   SIGINT (Ctrl+C): the compile stops: the compiler ended, its target removed, the summary
#                    line and the stopped line on standard output, exit status 1.
#   SIGTERM, SIGHUP: Wine ends the host without a word to it; its compiler ends with it.
#
#   compile_interrupts.sh LUMBRA_EXE BEEP_ZYR TEST_COMPILER_EXE
set -uo pipefail
lumbra=$1 beep=$2 compiler=$3
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir -p "$dir/plugins" "$dir/beeps"
cp "$beep" "$dir/plugins/"
export WINEPREFIX="${WINEPREFIX:-$root/build/wine}" WINEDEBUG="${WINEDEBUG:--all}"
win() { winepath -w "$1" 2>/dev/null; }
run_one() {  # SIGNAL
  local signal=$1
  rm -f "$dir/started" "$dir/out" "$dir/err"
  mkfifo "$dir/started"
  local target
  target="$(win "$dir")\\build\\ID_BEEP_HANG"
  printf 'run %s zyrbase_test_compiler.exe -mode hang:zyr-int-%s-%s -started %s -bin %s\n' \
    "$(win "$compiler")" "$signal" "$$" "$(win "$dir/started")" "$target" > "$dir/beeps/hang.bep"
  printf 'Lumbra project\r\nVersion 24\r\nOutput "build"\r\nRoot "Demo"\r\n  Group Beep "Beeps" ID=1000\r\n    File Beep "Hang" ID=1001 Source="beeps\\hang.bep"\r\n' > "$dir/demo.lpj"
  "$root/scripts/wine-run" "$lumbra" /compile "$(win "$dir/demo.lpj")" /plugin-dir "$(win "$dir/plugins")" \
    /profile "$(win "$dir/Lumbra.ini")" < /dev/null > "$dir/out" 2> "$dir/err" &
  local pid=$!
  exec 3< "$dir/started"       # waits for the compiler to open it
  local line=""
  read -r -t 120 line <&3
  [ "$line" = "started" ] || fail "$signal: the compiler did not start (out: $(cat "$dir/out"))"
  [ -e "$dir/build/ID_BEEP_HANG" ] || fail "$signal: the hung compiler wrote no part of its target"
  kill -s "$signal" "$pid"
  local rest
  read -r -t 120 rest <&3      # the end of the stream: the compiler has ended
  local ended=$?
  exec 3<&-
  wait "$pid"
  local status=$?
  [ $ended -eq 1 ] || fail "$signal: the compiler still runs after the host"
  if [ "$signal" = INT ]; then
    [ $status -eq 1 ] || fail "INT: exit status $status, not 1"
    grep -q '^0 compiled, 0 up to date, 1 failed$' "$dir/out" || fail "INT: no summary line: $(cat "$dir/out")"
    grep -q '^The compile was stopped before it finished\.$' "$dir/out" || fail "INT: no stopped line"
    grep -q 'was stopped$' "$dir/out" || fail "INT: the file's line does not say it was stopped"
    [ ! -e "$dir/build/ID_BEEP_HANG" ] || fail "INT: the target is left"
  fi
}

for signal in INT TERM HUP; do run_one "$signal"; done
if [ $failures -ne 0 ]; then exit 1; fi
echo "compile interrupts: all passed"
