#!/usr/bin/env bash
# Starts a built program on a new program folder under a virtual X server, as a
# user would on a first start: the first window asks for the ADMINISTRATOR's
# password; it is typed twice and saved, the installation is laid out, and the
# login window that follows is closed with Esc. Fails unless each step happens.
#   tools/first_window.sh build/src/app/vemo
set -euo pipefail
prog=$(realpath "$1")
work=$(mktemp -d)
home="$work/home"
log="$work/program.log"
pid=""
xpid=""
finish() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "first window: $*" >&2
  [[ -s "$log" ]] && sed 's/^/  program: /' "$log" >&2
  exit 1
}

# A display of our own: the first free number from 90.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the X server did not start"
unset QT_QPA_PLATFORM

# The window titled exactly $1 (a regular expression), within $2 seconds.
window() {
  local w=""
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window \"$1\" (exit $(wait "$pid"; echo $?))"
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [[ -n "$w" ]] && { echo "$w"; return; }
    sleep 0.1
  done
  fail "no window \"$1\" after $2 s"
}
keys() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  shift
  xdotool "$@"
}

"$prog" --home "$home" >"$log" 2>&1 &
pid=$!
first=$(window '^VEMO\+$' 60)
keys "$first" type --delay 20 'first1'
keys "$first" key Return
keys "$first" type --delay 20 'first1'
keys "$first" key alt+s
# The installation is laid out, then the login asks for a user.
for _ in $(seq 600); do
  [[ -f "$home/sysinfo.ini" ]] && grep -q ADMINISTRATOR "$home/sysinfo.ini" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the password was saved"
  sleep 0.1
done
grep -q ADMINISTRATOR "$home/sysinfo.ini" 2>/dev/null || fail "the ADMINISTRATOR's password was not stored"
login=$(window '.' 60)
keys "$login" key Escape
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its login window was closed"
code=0
wait "$pid" || code=$?
pid=""
[[ $code -eq 0 ]] || fail "the program ended with exit code $code"
echo "first window: shown, the password stored, closed ($(basename "$prog"))"
