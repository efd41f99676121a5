#!/usr/bin/env bash
# The client's footprint in the real window, as a phone would feel it: resident memory and
# threads at the title and in the busiest game scene, and the share of a core a still screen
# and that game scene take. The client plays bench/footprint/scene.txt in a window of its own
# X server (Xvfb) on the real clock, without a game server; each phase starts when the client
# writes its dump, and is sampled from /proc.
#
#   bench/footprint/run.sh BUILD_DIR
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
CLIENT="$BUILD/game/tolka"
SAMPLE_SECONDS=${TOLKA_FOOTPRINT_SECONDS:-4}

if ! command -v Xvfb > /dev/null; then
  echo "footprint: Xvfb is missing (scripts/install-deps --bench installs it); skipped"
  exit 0
fi
[[ -x "$CLIENT" ]] || { echo "footprint: no client at $CLIENT" >&2; exit 1; }

work=$(mktemp -d)
server_pid=""
client_pid=""
watchdog_pid=""
cleanup() {
  [[ -n "$client_pid" ]] && kill "$client_pid" 2> /dev/null || true
  [[ -n "$watchdog_pid" ]] && kill "$watchdog_pid" 2> /dev/null || true
  [[ -n "$server_pid" ]] && kill "$server_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number no other X server holds.
display=""
for n in $(seq 140 199); do
  if [[ ! -e "/tmp/.X$n-lock" && ! -e "/tmp/.X11-unix/X$n" ]]; then
    display=":$n"
    break
  fi
done
[[ -n "$display" ]] || { echo "footprint: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 480x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
  sleep 0.1
done

cd "$work"
DISPLAY="$display" HOME="$work" XDG_CONFIG_HOME="$work/config" "$CLIENT" \
  --script "$ROOT/bench/footprint/scene.txt" --lang en --data "$work/data" \
  --assets "$BUILD/assets" > "$work/client.log" 2>&1 &
client_pid=$!
# The scene lasts about a minute; a client that hangs is stopped.
(sleep 150 && kill "$client_pid" 2> /dev/null) &
watchdog_pid=$!

ticks() { awk '{ print $14 + $15 }' "/proc/$client_pid/stat"; }
field() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$client_pid/status"; }
hz=$(getconf CLK_TCK)

# Waits for a phase's dump, lets it settle for a second, then samples it.
sample() {
  local phase=$1 label=$2
  for _ in $(seq 600); do
    [[ -e "$work/$phase.json" ]] && break
    kill -0 "$client_pid" 2> /dev/null || { echo "footprint: the client stopped:" >&2; cat "$work/client.log" >&2; exit 1; }
    sleep 0.05
  done
  sleep 1
  local before after
  before=$(ticks)
  sleep "$SAMPLE_SECONDS"
  after=$(ticks)
  local cpu rss threads
  cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$SAMPLE_SECONDS" 'BEGIN { printf "%.1f", 100 * t / hz / s }')
  rss=$(awk -v kb="$(field VmRSS)" 'BEGIN { printf "%.1f", kb / 1024 }')
  threads=$(field Threads)
  printf '%-22s %8s MB %8s %9s %%\n' "$label" "$rss" "$threads" "$cpu"
  # Where the memory goes: the largest resident parts of the address space.
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anonymous]" : $6) }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) if (rss[n] >= 1024) printf "    %7.1f MB  %s\n", rss[n] / 1024, n }' \
    "/proc/$client_pid/smaps" | sort -rn | head -6 > "$work/$phase.parts"
}

echo "client footprint in a real window ($(basename "$CLIENT"), Xvfb $display, ${SAMPLE_SECONDS} s a sample)"
printf '%-22s %11s %8s %11s\n' "phase" "resident" "threads" "CPU"
sample title "title"
sample still "still title"
sample game "busiest game scene"
for phase in title game; do
  echo "  $phase, largest parts:"
  cat "$work/$phase.parts"
done
wait "$client_pid" || { echo "footprint: the client failed:" >&2; cat "$work/client.log" >&2; exit 1; }
client_pid=""
