#!/usr/bin/env bash
# Server benchmarks, side by side on the same cores: nginx serving a tiny file, the bare HTTP
# layer, tolka-server's trivial reply, a fresh request under 256 busy keep-alive clients,
# load and game (start + save) throughput on both stores, and rank_week latency on both stores.
#
#   bench/server/run.sh BUILD_DIR
#
# Servers run on TOLKA_BENCH_SERVER_CPUS (default 0-3), load generators on
# TOLKA_BENCH_CLIENT_CPUS (default 4-7). Everything started here is stopped on exit.
set -uo pipefail

BUILD=$(cd "${1:-build}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SERVER_CPUS=${TOLKA_BENCH_SERVER_CPUS:-0-3}
CLIENT_CPUS=${TOLKA_BENCH_CLIENT_CPUS:-4-7}
SECONDS_PER_RUN=${TOLKA_BENCH_SECONDS:-5}
LOADGEN=$BUILD/bench/server/tolka-loadgen
BENCH_SERVER=$BUILD/bench/server/tolka-bench-server
TOLKA_SERVER=$BUILD/server/tolka-server
STORE_BENCH=$BUILD/bench/server/server_store_bench
PG_CLUSTER=$ROOT/scripts/pg-test-cluster

WORK=$(mktemp -d /tmp/tolka-bench.XXXXXX)
# nginx's workers and the PostgreSQL cluster run as unprivileged users when started by root.
chmod 755 "$WORK"
RESULTS=$WORK/results.txt
PIDS=()
PG_STARTED=""

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  [[ -n "$PG_STARTED" ]] && "$PG_CLUSTER" stop "$WORK/pg" >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

# Arrays rather than functions, so that "${PIN_SERVER[@]}" cmd & leaves the server itself in $!.
PIN_SERVER=()
PIN_CLIENT=()
if (( $(nproc) >= 8 )); then
  PIN_SERVER=(taskset -c "$SERVER_CPUS")
  PIN_CLIENT=(taskset -c "$CLIENT_CPUS")
fi
server_threads() { local n; n=$(taskset -c "$SERVER_CPUS" nproc 2>/dev/null) || n=4; echo "$n"; }
client_threads() { local n; n=$(taskset -c "$CLIENT_CPUS" nproc 2>/dev/null) || n=4; echo "$n"; }

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_port() {
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

stop_pid() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

heading() { printf '\n== %s\n' "$1" | tee -a "$RESULTS"; }

loadgen() {
  "${PIN_CLIENT[@]}" timeout 120 "$LOADGEN" --threads "$(client_threads)" --seconds "$SECONDS_PER_RUN" \
    "$@" | tee -a "$RESULTS"
}

run_wrk() {
  command -v wrk >/dev/null || return 0
  local line
  line=$("${PIN_CLIENT[@]}" timeout 60 wrk -t"$(client_threads)" -c64 -d"${SECONDS_PER_RUN}s" --latency "$2" |
    awk '/Requests\/sec/ {r=$2} /^ +50%/ {p50=$2} /^ +99%/ {p99=$2} /Non-2xx/ {bad=$NF}
         END {printf "%10.0f req/s  p50 %s  p99 %s  (%d non-2xx)", r, p50, p99, bad}')
  printf '%-34s %s  (wrk)\n' "$1" "$line" | tee -a "$RESULTS"
}

start_nginx() {
  NGINX_PORT=$(free_port)
  mkdir -p "$WORK/nginx/www" "$WORK/nginx/logs"
  chmod 755 "$WORK/nginx" "$WORK/nginx/www"
  printf '{"status":"ok"}' >"$WORK/nginx/www/health.json"
  cat >"$WORK/nginx/nginx.conf" <<CONF
worker_processes $(server_threads);
daemon off;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/logs/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_timeout 30s;
  keepalive_requests 1000000;
  client_body_temp_path $WORK/nginx/body;
  proxy_temp_path $WORK/nginx/proxy;
  fastcgi_temp_path $WORK/nginx/fastcgi;
  uwsgi_temp_path $WORK/nginx/uwsgi;
  scgi_temp_path $WORK/nginx/scgi;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $WORK/nginx/www;
    default_type application/json;
  }
}
CONF
  "${PIN_SERVER[@]}" nginx -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" -e "$WORK/nginx/logs/error.log" &
  NGINX_PID=$!
  PIDS+=("$NGINX_PID")
  wait_for_port "$NGINX_PORT"
}

start_bench_server() {
  BENCH_PORT=$(free_port)
  "${PIN_SERVER[@]}" "$BENCH_SERVER" --port "$BENCH_PORT" --threads "$(server_threads)" --seconds 900 \
    "$@" >/dev/null &
  BENCH_PID=$!
  PIDS+=("$BENCH_PID")
  wait_for_port "$BENCH_PORT"
}

# start_tolka_server STORE_URL: a real game server on a fresh data directory.
start_tolka_server() {
  TOLKA_PORT=$(free_port)
  local data=$WORK/tolka-data-$TOLKA_PORT
  mkdir -p "$data"
  "${PIN_SERVER[@]}" "$TOLKA_SERVER" --listen "127.0.0.1:$TOLKA_PORT" \
    --data "$data" --db "$1" >"$data/server.log" 2>&1 &
  TOLKA_PID=$!
  PIDS+=("$TOLKA_PID")
  wait_for_port "$TOLKA_PORT" || { echo "tolka-server did not start:"; tail -5 "$data/server.log"; }
}

echo "Server benchmarks: servers on CPUs $SERVER_CPUS, load generators on CPUs $CLIENT_CPUS," \
  "${SECONDS_PER_RUN} s per run, 64 keep-alive connections unless said." | tee "$RESULTS"

heading "Trivial reply, 64 keep-alive connections"
start_nginx
loadgen --port "$NGINX_PORT" --get /health.json --label "nginx tiny file"
start_bench_server
loadgen --port "$BENCH_PORT" --get /bench/ping --label "HTTP layer (bench server)"
HAVE_TOLKA=""
if [[ -x "$TOLKA_SERVER" ]]; then
  start_tolka_server "sqlite:$WORK/tolka.sqlite"
  if wait_for_port "$TOLKA_PORT"; then
    HAVE_TOLKA=1
    loadgen --port "$TOLKA_PORT" --get /health --label "tolka-server GET /health"
  fi
fi
run_wrk "nginx tiny file" "http://127.0.0.1:$NGINX_PORT/health.json"
run_wrk "HTTP layer (bench server)" "http://127.0.0.1:$BENCH_PORT/bench/ping"
[[ -n "$HAVE_TOLKA" ]] && run_wrk "tolka-server GET /health" "http://127.0.0.1:$TOLKA_PORT/health"

heading "One fresh connection while 256 keep-alive clients keep the server busy (goal < 10 ms)"
loadgen --port "$NGINX_PORT" --get /health.json --connections 256 --fresh 200 --seconds 60 \
  --label "nginx"
loadgen --port "$BENCH_PORT" --get /bench/ping --connections 256 --fresh 200 --seconds 60 \
  --label "HTTP layer (bench server)"
[[ -n "$HAVE_TOLKA" ]] && loadgen --port "$TOLKA_PORT" --get /health --connections 256 \
  --fresh 200 --seconds 60 --label "tolka-server"
stop_pid "$NGINX_PID"
stop_pid "$BENCH_PID"

heading "Handlers on the event threads or on a pool of 64, 64 connections"
start_bench_server
loadgen --port "$BENCH_PORT" --get /bench/wait --label "1 ms wait, event threads"
loadgen --port "$BENCH_PORT" --get /bench/ping --label "trivial, event threads"
stop_pid "$BENCH_PID"
start_bench_server --handler-threads 64
loadgen --port "$BENCH_PORT" --get /bench/wait --label "1 ms wait, pool of 64"
loadgen --port "$BENCH_PORT" --get /bench/ping --label "trivial, pool of 64"
stop_pid "$BENCH_PID"

# game_actions STORE: load and save throughput, then fresh requests while 256 clients play.
game_actions() {
  heading "load, and games (start + save), $1 store, 64 connections, each its own accounts"
  loadgen --port "$TOLKA_PORT" --action load --label "load ($1)"
  loadgen --port "$TOLKA_PORT" --action save --label "game ($1)"
  heading "GET /health on a fresh connection while 256 clients load or play, $1 store"
  loadgen --port "$TOLKA_PORT" --action load --connections 256 --fresh 200 --seconds 60 \
    --label "during load ($1)"
  loadgen --port "$TOLKA_PORT" --action save --connections 256 --fresh 200 --seconds 60 \
    --label "during games ($1)"
}

if [[ -n "$HAVE_TOLKA" ]]; then
  game_actions SQLite
  stop_pid "$TOLKA_PID"
fi

PG_URL=""
if [[ -x "$PG_CLUSTER" ]]; then
  "$PG_CLUSTER" start "$WORK/pg" >/dev/null 2>&1
  PG_STARTED=1
  PG_URL=$("$PG_CLUSTER" url "$WORK/pg" 2>/dev/null)
  [[ -z "$PG_URL" ]] && echo "(no PostgreSQL cluster could be started: PostgreSQL runs are skipped)"
fi
if [[ -n "$HAVE_TOLKA" && -n "$PG_URL" ]]; then
  start_tolka_server "$PG_URL"
  game_actions PostgreSQL
  stop_pid "$TOLKA_PID"
fi

if [[ -x "$STORE_BENCH" ]]; then
  heading "rank_week latency by weekly entries"
  TOLKA_BENCH_PG_URL="$PG_URL" TOLKA_BENCH_DIR="$WORK" "${PIN_SERVER[@]}" timeout 3600 "$STORE_BENCH" \
    --benchmark_counters_tabular=true 2>&1 | tee -a "$RESULTS"
fi

printf '\n==== Summary\n'
cat "$RESULTS"
