# Sourced by scripts/test and scripts/bench: Wine for one run of Windows
# programs.
#
# start_wine_session FOLDER [SCREEN]
#   Makes, once, the prefix FOLDER/wine and exports it with Wine's settings
#   for the run; then starts a virtual display that lasts the run (of SCREEN,
#   WxHxDEPTH, 1280x900x24 unless given), one Wine
#   server for the whole run, and Wine's own service and desktop processes
#   on that display. Many short Wine processes in a row, each starting and
#   stopping a server of its own, now and then lose their connection to it;
#   and a desktop process started inside a test would sit on that test's
#   display, which goes with the test.
# stop_wine_session
#   Stops them all, by the server's own command; safe to call twice.

source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

start_wine_session() {
  local folder=$1 screen=${2:-1280x900x24} here
  here="$(dirname "${BASH_SOURCE[0]}")"
  # No Mono or Gecko prompts, and no menu entries or icons written into the
  # user's desktop for shortcuts that programs make.
  export WINEPREFIX="$folder/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  env -u DISPLAY "$here/../tests/wine/prepare-prefix" "$WINEPREFIX"
  wine_state=$(mktemp -d)
  start_virtual_display "$wine_state" "$screen"
  /usr/lib/wine/wineserver -p
  /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
}

stop_wine_session() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  stop_virtual_display
  [ -z "${wine_state:-}" ] || rm -rf "$wine_state"
  wine_state=
}
