# Sourced by the benchmark scripts: timing, medians and the figures they print. Each script sets
# $log (where a timed command's output goes) before it calls time_us.

# Installs Debian packages, as root or through sudo.
install_packages() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: $*"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$@"
}

# Runs "$@" with its output to $log; prints the elapsed wall time in microseconds.
time_us() {
  local start end
  start=${EPOCHREALTIME/./}
  "$@" >"$log" 2>&1 || { echo "failed: $* (see $log)" >&2; cat "$log" >&2; return 1; }
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

median() {  # of the numbers given as arguments
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

spread() {  # "min..max" of the numbers given, in ms
  printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 }
    END { printf "%.1f..%.1f", lo / 1000, hi / 1000 }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
mib() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1048576 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() {  # value, "<=" or ">=", goal: PASS or FAIL
  awk -v v="$1" -v op="$2" -v g="$3" \
    'BEGIN { ok = (op == "<=") ? v <= g : v >= g; print ok ? "PASS" : "FAIL" }'
}
