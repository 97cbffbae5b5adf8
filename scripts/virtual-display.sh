# Sourced by scripts/run, scripts/bench and the end-to-end runner: a virtual
# X display, and a window manager for it.

virtual_display_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# start_virtual_display FOLDER SCREEN
#   Starts Xvfb with a screen of SCREEN (WxHxDEPTH), keeping its notes and
#   its access cookie in FOLDER; sets xvfb to its pid and exports DISPLAY and
#   XAUTHORITY; returns once a client really gets through. -displayfd lets the server pick a free display, so
#   parallel runs never collide; -noreset keeps it from resetting, and
#   refusing clients meanwhile, each time its last client leaves.
start_virtual_display() {
  local folder=$1 screen=$2
  # Only those who can read the cookie (this user, in FOLDER) may connect:
  # without one, any user of the machine could watch and drive the display.
  # Two entries, for any display number: one any address matches, and one
  # for this host's local connections, which some clients look for alone.
  ( umask 077; /usr/bin/python3 -c '
import os, socket, struct, sys
cookie = os.urandom(16)
def entry(family, address):
    fields = [address, b"", b"MIT-MAGIC-COOKIE-1", cookie]
    return struct.pack(">H", family) + b"".join(struct.pack(">H", len(f)) + f for f in fields)
with open(sys.argv[1], "wb") as out:
    out.write(entry(0xFFFF, b"") + entry(256, socket.gethostname().encode()))' "$folder/xauthority" )
  export XAUTHORITY="$folder/xauthority"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  if ! until_up "$xvfb" "[ -s '$folder/display' ]"; then
    echo "the virtual display did not start:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
  if ! until_up "$xvfb" "/usr/bin/python3 -c 'from Xlib import display; display.Display().close()' 2>/dev/null"; then
    echo "the virtual display $DISPLAY takes no clients:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
}

# stop_virtual_display
#   Stops the Xvfb that start_virtual_display started, and waits until it
#   has gone. Xvfb now and then misses the signal that comes just before it
#   sleeps waiting for clients: one took a SIGTERM as its test ended, then
#   slept on for 7.5 minutes, until a debugger's attach woke it and it
#   went. So the signal is sent again each second, and after ten the
#   server is killed.
stop_virtual_display() {
  [ -n "${xvfb:-}" ] || return 0
  local tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    kill "$xvfb" 2>/dev/null || break
    still_running "$xvfb" 1 || break
  done
  kill -KILL "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
}

# still_running PID SECONDS
#   Whether the process PID still runs after waiting up to SECONDS for it
#   to end; one that has ended but is not yet waited for counts as ended.
still_running() {
  local pid=$1 deadline=$((SECONDS + $2)) state
  while state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) && [ "$state" != Z ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 0
    sleep 0.02
  done
  return 1
}

# until_up PID CONDITION
#   Waits until the shell command CONDITION holds; fails at once if the
#   process PID that should bring it about has ended, and after
#   VIRTUAL_DISPLAY_PATIENCE seconds (300 unless set) otherwise: a busy
#   machine starts servers slowly, and that is no failure.
until_up() {
  local pid=$1 condition=$2 deadline=$((SECONDS + ${VIRTUAL_DISPLAY_PATIENCE:-300}))
  until eval "$condition"; do
    kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# start_window_manager FOLDER
#   Starts a light window manager on $DISPLAY, so that windows get frames
#   with their captions and buttons; sets wm to its pid and returns once it
#   answers what a window is sent.
start_window_manager() {
  local folder=$1
  openbox --sm-disable >"$folder/wm.log" 2>&1 &
  wm=$!
  until_up "$wm" "'$virtual_display_scripts/window-manager-answers' 2>/dev/null" && return 0
  echo "the window manager did not start:" >&2
  cat "$folder/wm.log" >&2
  return 1
}
