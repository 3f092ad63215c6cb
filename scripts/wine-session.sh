# Sourced by the build and test scripts: one Xvfb display and one persistent wine server for
# the whole run, over the project's own Wine prefix under build/. wine_session_start starts
# both (making the prefix once) and exports DISPLAY and WINEPREFIX; wine_session_stop ends them.
# The screen depth is WINE_SCREEN_DEPTH (24 unless set).

wine_session_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
wine_session_xvfb=""

wine_session_start() {
  export WINEPREFIX="${WINEPREFIX:-$wine_session_root/build/wine}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local depth="${WINE_SCREEN_DEPTH:-24}"
  local display_file
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$display_file" \
    </dev/null >/dev/null 2>&1 &
  wine_session_xvfb=$!
  local tries=0
  until [ -s "$display_file" ]; do
    kill -0 "$wine_session_xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || { echo "Xvfb did not report its display" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"

  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== making the Wine prefix $WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
  fi
  wine_session_fonts
  # Without a persistent server every run keeps its output pipe open for seconds after the
  # program ends.
  setsid nohup wineserver -p </dev/null >/dev/null 2>&1 &
  # Windows managed by Wine itself (no wait for a window manager on every dialog that closes),
  # and a program that crashes ends instead of waiting in the crash dialog.
  wine_session_reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  wine_session_reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  wine_session_reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /f
}

# Wine's own fonts (Debian's fonts-wine: MS Sans Serif, Tahoma, Marlett, ...) go into the
# prefix's Windows fonts folder, where the prefix's registry says they are. This Wine looks for
# them nowhere else: without them it takes the nearest fontconfig font, Liberation Sans, for
# the dialogs' "MS Sans Serif", whose wider letters clip the templates' texts, and Liberation
# Mono for Marlett, so that the caption buttons show as the letters "0", "1" and "r".
wine_session_fonts() {
  local from=/usr/share/wine/fonts to="$WINEPREFIX/drive_c/windows/Fonts" font
  [ -d "$from" ] && [ -d "$to" ] || return 0
  for font in "$from"/*; do
    [ -e "$to/${font##*/}" ] || cp "$font" "$to/"
  done
}

wine_session_reg() {
  wine reg "$@" </dev/null >/dev/null 2>&1 || true
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  if [ -n "$wine_session_xvfb" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
    wine_session_xvfb=""
  fi
}
