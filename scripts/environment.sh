# Sourced by ./run and scripts/wine-run: where the project keeps its caches,
# and the one start-up of an X display for Wine.

lumora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The cache folder: XDG_CACHE_HOME, else ~/.cache, else (no HOME, as for
# some service accounts and sandboxes) a folder in the work tree's build tree.
lumora_cache_home() {
  if [[ -n "${XDG_CACHE_HOME:-}" ]]; then
    echo "$XDG_CACHE_HOME"
  elif [[ -n "${HOME:-}" ]]; then
    echo "$HOME/.cache"
  else
    echo "$lumora_root/build/cache"
  fi
}

# The 32-bit Wine prefix every Windows program of the project runs in.
lumora_wine_prefix() {
  echo "${LUMORA_WINEPREFIX:-$(lumora_cache_home)/lumora/wine32}"
}

# True when DISPLAY names a display that answers.
display_is_live() {
  [[ -n "${DISPLAY:-}" ]] || return 1
  xdpyinfo >/dev/null 2>&1 && return 0
  # xdpyinfo may be missing; fall back to the socket of a local display.
  local n="${DISPLAY#:}"
  n="${n%%.*}"
  [[ -S "/tmp/.X11-unix/X$n" ]]
}

# Makes DISPLAY name a live display: the caller's when it answers, else a
# private Xvfb, whose process id is then in lumora_xvfb_pid.
lumora_xvfb_pid=""
start_display() {
  [[ -n "$lumora_xvfb_pid" ]] && return 0
  display_is_live && return 0
  local fifo n=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$fifo" >/dev/null 2>&1 </dev/null &
  lumora_xvfb_pid=$!
  read -r n <"$fifo" || true
  rm -f "$fifo"
  if [[ -z "$n" ]]; then
    echo "no X display: DISPLAY does not answer and Xvfb did not start (is xvfb installed?)" >&2
    lumora_xvfb_pid=""
    return 1
  fi
  export DISPLAY=":$n"
}

# Ends the private Xvfb, if start_display made one.
stop_display() {
  [[ -n "$lumora_xvfb_pid" ]] || return 0
  kill "$lumora_xvfb_pid" 2>/dev/null || true
  lumora_xvfb_pid=""
}
