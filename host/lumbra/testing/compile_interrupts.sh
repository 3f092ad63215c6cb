#!/usr/bin/env bash
# lumbra /compile under Wine, its compiler one that never ends (zyrbase_test_compiler -mode
# hang), sent the signals a shell sends, to lumbra.exe itself and to the native launcher
# "lumbra" beside it. Each run waits on FIFOs, never on time: the compiler writes "started" to
# one when it runs and holds it open until it ends, so that the end of the FIFO's stream is the
# compiler's end; the host's standard output is another, whose end is the host's end.
#
# A stopped compile: the compiler ended, its target removed, the summary line and the stopped
# line on standard output, exit status 1.
#   lumbra.exe, SIGINT            stopped (a hidden console of its own receives the Ctrl+C)
#   lumbra.exe, SIGTERM, SIGHUP   Wine ends the host without a word to it; its compiler ends
#                                 with it
#   launcher, SIGINT, SIGTERM, SIGHUP
#                                 stopped
#   launcher, SIGINT to its process group (a terminal's Ctrl+C: the launcher, Wine and the
#   compiler all receive it, and the launcher hands it on once more)
#                                 stopped
#   launcher, SIGKILL             the host, orphaned, receives SIGINT and stops; the launcher's
#                                 own status is the kill's
#
#   compile_interrupts.sh LAUNCHER LUMBRA_EXE BEEP_ZYR TEST_COMPILER_EXE
set -uo pipefail
launcher=$1 lumbra=$2 beep=$3 compiler=$4
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir -p "$dir/plugins" "$dir/beeps"
cp "$beep" "$dir/plugins/"
export WINEPREFIX="${WINEPREFIX:-$root/build/wine}" WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
win() { winepath -w "$1" 2>/dev/null; }

# run_one HOW SIGNAL: HOW is "exe" (lumbra.exe through scripts/wine-run), "launcher", or
# "group" (the launcher in a process group of its own, the signal sent to the group).
run_one() {
  local how=$1 signal=$2
  local name="$how-$signal"
  rm -f "$dir/started" "$dir/output" "$dir/out" "$dir/err"
  rm -rf "$dir/build"
  mkfifo "$dir/started" "$dir/output"
  local target
  target="$(win "$dir")\\build\\ID_BEEP_HANG"
  printf 'run %s zyrbase_test_compiler.exe -mode hang:zyr-int-%s-%s -started %s -bin %s\n' \
    "$(win "$compiler")" "$name" "$$" "$(win "$dir/started")" "$target" > "$dir/beeps/hang.bep"
  printf 'Lumbra project\r\nVersion 24\r\nOutput "build"\r\nRoot "Demo"\r\n  Group Beep "Beeps" ID=1000\r\n    File Beep "Hang" ID=1001 Source="beeps\\hang.bep"\r\n' > "$dir/demo.lpj"
  local args=(/compile "$(win "$dir/demo.lpj")" /plugin-dir "$(win "$dir/plugins")"
              /profile "$(win "$dir/Lumbra.ini")")
  cat "$dir/output" > "$dir/out" &   # ends when the host and every process it started end
  local reader=$!
  [ "$how" = group ] && set -m       # a background job in a process group of its own
  if [ "$how" = exe ]; then
    "$root/scripts/wine-run" "$lumbra" "${args[@]}" < /dev/null > "$dir/output" 2> "$dir/err" &
  else
    "$launcher" "${args[@]}" < /dev/null > "$dir/output" 2> "$dir/err" &
  fi
  local pid=$!
  set +m
  exec 3< "$dir/started"       # waits for the compiler to open it
  local line=""
  read -r -t 120 line <&3
  [ "$line" = "started" ] || fail "$name: the compiler did not start (err: $(cat "$dir/err"))"
  [ -e "$dir/build/ID_BEEP_HANG" ] || fail "$name: the hung compiler wrote no part of its target"
  if [ "$how" = group ]; then kill -s "$signal" -- "-$pid"; else kill -s "$signal" "$pid"; fi
  local rest
  read -r -t 120 rest <&3      # the end of the stream: the compiler has ended
  local ended=$?
  exec 3<&-
  wait "$pid"
  local status=$?
  wait "$reader"
  [ $ended -eq 1 ] || fail "$name: the compiler still runs after the host"
  local stops=yes
  case "$how-$signal" in
    exe-TERM | exe-HUP) stops=no ;;
    *-KILL)
      stops=later
      [ $status -eq 137 ] || fail "$name: the launcher's status is $status, not 137" ;;
  esac
  if [ $stops != no ]; then
    if [ $stops = yes ]; then [ $status -eq 1 ] || fail "$name: exit status $status, not 1"; fi
    grep -q '^0 compiled, 0 up to date, 1 failed$' "$dir/out" || fail "$name: no summary line: $(cat "$dir/out")"
    grep -q '^The compile was stopped before it finished\.$' "$dir/out" || fail "$name: no stopped line"
    [ ! -e "$dir/build/ID_BEEP_HANG" ] || fail "$name: the target is left"
    local left
    left=$(find "$dir/build" -name '~*.tmp')
    [ -z "$left" ] || fail "$name: the compiler's temporary file is left: $left"
  fi
  if [ "$how" = launcher ] && [ "$signal" = INT ]; then
    grep -q 'was stopped$' "$dir/out" || fail "$name: the file's line does not say it was stopped"
  fi
  [ ! -s "$dir/err" ] || fail "$name: standard error: $(cat "$dir/err")"
}

for signal in INT TERM HUP; do run_one exe "$signal"; done
for signal in INT TERM HUP KILL; do run_one launcher "$signal"; done
run_one group INT

# The launcher without its Wine loader, and a launcher with no lumbra.exe beside it.
WINE="$dir/no-such-wine" "$launcher" /help > "$dir/out" 2> "$dir/err"
status=$?
[ $status -eq 127 ] || fail "no loader: exit status $status, not 127"
grep -qx "lumbra: cannot start Wine ($dir/no-such-wine): No such file or directory" "$dir/err" ||
  fail "no loader: $(cat "$dir/err")"
cp "$launcher" "$dir/lumbra"
"$dir/lumbra" /help > "$dir/out" 2> "$dir/err"
status=$?
[ $status -eq 127 ] || fail "no lumbra.exe: exit status $status, not 127"
grep -qx "lumbra: cannot run $dir/lumbra.exe: No such file or directory" "$dir/err" ||
  fail "no lumbra.exe: $(cat "$dir/err")"

if [ $failures -ne 0 ]; then exit 1; fi
echo "compile interrupts: all passed"
