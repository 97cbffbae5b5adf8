# Sourced by scripts/run, scripts/bench and the end-to-end runner: a virtual
# X display, and a window manager for it.
#
# start_virtual_display FOLDER SCREEN
#   Starts Xvfb with a screen of SCREEN (WxHxDEPTH), keeping its notes in
#   FOLDER; sets xvfb to its pid and exports DISPLAY; returns once a client
#   really gets through. -displayfd lets the server pick a free display, so
#   parallel runs never collide; -noreset keeps it from resetting, and
#   refusing clients meanwhile, each time its last client leaves.
start_virtual_display() {
  local folder=$1 screen=$2
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  if ! [ -s "$folder/display" ]; then
    echo "the virtual display did not start:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
  for _ in $(seq 100); do
    /usr/bin/python3 -c 'from Xlib import display; display.Display().close()' 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the virtual display $DISPLAY takes no clients" >&2
  return 1
}

# start_window_manager FOLDER
#   Starts a light window manager on $DISPLAY, so that windows get frames
#   with their captions and buttons; sets wm to its pid and returns once it
#   manages the screen.
start_window_manager() {
  local folder=$1
  openbox --sm-disable >"$folder/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    /usr/bin/python3 -c '
import sys
from Xlib import display
x = display.Display()
sys.exit(0 if x.screen().root.get_full_property(x.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0) else 1)' 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the window manager did not start:" >&2
  cat "$folder/wm.log" >&2
  return 1
}
