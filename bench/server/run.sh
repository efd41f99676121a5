#!/usr/bin/env bash
# The server's table in one run: tolka-server beside nginx on the same cores, on SQLite and on
# PostgreSQL. Every figure is measured TOLKA_BENCH_ROUNDS times, nginx and tolka-server taking
# turns within each round, and the table shows the medians; the machine is shared, so the
# ratios to nginx are what to compare between runs.
#
#   bench/server/run.sh BUILD_DIR
#
# Servers run on TOLKA_BENCH_SERVER_CPUS (0-3), the load generators' threads on
# TOLKA_BENCH_CLIENT_CPUS (6-9), the thread that times fresh connections alone on
# TOLKA_BENCH_PROBE_CPU (10), PostgreSQL on TOLKA_BENCH_PG_CPUS (11-14). Everything started here
# listens on loopback only, runs for a bounded time and is stopped on exit.
set -uo pipefail

BUILD=$(cd "${1:-build}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SERVER_CPUS=${TOLKA_BENCH_SERVER_CPUS:-0-3}
CLIENT_CPUS=${TOLKA_BENCH_CLIENT_CPUS:-6-9}
PROBE_CPU=${TOLKA_BENCH_PROBE_CPU:-10}
PG_CPUS=${TOLKA_BENCH_PG_CPUS:-11-14}
ROUNDS=${TOLKA_BENCH_ROUNDS:-3}
SECONDS_PER_RUN=${TOLKA_BENCH_SECONDS:-5}
RANK_ENTRIES=${TOLKA_BENCH_RANK_ENTRIES:-10000000}
LOADGEN=$BUILD/bench/server/tolka-loadgen
BENCH_SERVER=$BUILD/bench/server/tolka-bench-server
FILL=$BUILD/bench/server/tolka-bench-fill
TOLKA_SERVER=${TOLKA_BENCH_SERVER_BINARY:-$BUILD/server/tolka-server}
PG_CLUSTER=$ROOT/scripts/pg-test-cluster

WORK=$(mktemp -d /tmp/tolka-bench.XXXXXX)
# nginx's workers and the PostgreSQL cluster run as unprivileged users when started by root.
chmod 755 "$WORK"
RESULTS=$WORK/results.tsv
LOG=$WORK/bench.log
PIDS=()
PG_STARTED=""

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  [[ -n "$PG_STARTED" ]] && "$PG_CLUSTER" stop "$WORK/pg" >/dev/null 2>&1
  if [[ -n "${TOLKA_BENCH_KEEP:-}" ]]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

PIN_SERVER=() PIN_CLIENT=() PIN_PG=() PROBE=()
if (( $(nproc) >= 15 )); then
  PIN_SERVER=(taskset -c "$SERVER_CPUS")
  PIN_CLIENT=(taskset -c "$CLIENT_CPUS")
  PIN_PG=(taskset -c "$PG_CPUS")
  PROBE=(--probe-cpu "$PROBE_CPU")
else
  echo "(fewer than 15 cores: nothing is pinned, the figures mean little)"
fi
cores_of() { taskset -c "$1" nproc 2>/dev/null || echo 4; }
SERVER_CORES=$(cores_of "$SERVER_CPUS")
CLIENT_THREADS=$(cores_of "$CLIENT_CPUS")

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
wait_for_port() {
  for _ in $(seq 300); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
stop_pid() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

# loadgen LABEL ARGS...: one measurement; its RESULT lines go to the results with the round.
loadgen() {
  local label=$1
  shift
  "${PIN_CLIENT[@]}" timeout 300 "$LOADGEN" --threads "$CLIENT_THREADS" \
    --seconds "$SECONDS_PER_RUN" --tsv 1 --label "$label" "$@" 2>>"$LOG" |
    tee -a "$LOG" | awk -v round="$ROUND" -F'\t' '$1 == "RESULT" {print round "\t" $2 "\t" $3 "\t" $4 "\t" $5}' \
    >>"$RESULTS"
}

start_nginx() {
  NGINX_PORT=$(free_port)
  mkdir -p "$WORK/nginx/logs"
  chmod 755 "$WORK/nginx"
  cat >"$WORK/nginx/nginx.conf" <<CONF
worker_processes $SERVER_CORES;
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
    default_type application/json;
    location / { return 200 '{"status":"ok"}'; }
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
  "${PIN_SERVER[@]}" "$BENCH_SERVER" --port "$BENCH_PORT" --threads "$SERVER_CORES" --seconds 3600 \
    >/dev/null &
  BENCH_PID=$!
  PIDS+=("$BENCH_PID")
  wait_for_port "$BENCH_PORT"
}

# start_tolka NAME STORE_URL [SETTINGS_JSON]: a game server on a data folder of its own; its
# port in PORT_NAME, its process in PID_NAME.
start_tolka() {
  local name=$1 url=$2 settings=${3:-} port data
  port=$(free_port)
  data=$WORK/data-$name
  mkdir -p "$data"
  local config=()
  if [[ -n "$settings" ]]; then
    printf '%s' "$settings" >"$data/settings.json"
    config=(--config "$data/settings.json")
  fi
  "${PIN_SERVER[@]}" "$TOLKA_SERVER" --listen "127.0.0.1:$port" --data "$data" --db "$url" \
    "${config[@]}" >"$data/server.out" 2>"$data/server.err" &
  local pid=$!
  PIDS+=("$pid")
  printf -v "PORT_$name" '%s' "$port"
  printf -v "PID_$name" '%s' "$pid"
  wait_for_port "$port" || { echo "tolka-server $name did not start:"; tail -3 "$data/server.err"; return 1; }
}

start_pg() {
  [[ -x "$PG_CLUSTER" ]] || return 1
  "${PIN_PG[@]}" "$PG_CLUSTER" start "$WORK/pg" >>"$LOG" 2>&1
  PG_STARTED=1
  PG_URL=$("$PG_CLUSTER" url "$WORK/pg" 2>/dev/null)
  [[ -n "$PG_URL" ]]
}

# A fresh database of the cluster for each use, so that every measurement starts alike.
pg_database() {
  local name=$1
  psql "$PG_URL" -qc "DROP DATABASE IF EXISTS $name" -c "CREATE DATABASE $name" >>"$LOG" 2>&1
  echo "${PG_URL%/*}/$name"
}

# Three instances on one PostgreSQL database play games together: three load generators, one
# per instance, each with a third of the connections, at the same time.
games_on_three() {
  local url=$1 settings=$2 i pids=()
  for i in 1 2 3; do start_tolka "pg$i" "$url" "$settings" || return; done
  for i in 1 2 3; do
    local port_var="PORT_pg$i"
    ( "${PIN_CLIENT[@]}" timeout 300 "$LOADGEN" --threads "$CLIENT_THREADS" --seconds "$SECONDS_PER_RUN" \
        --tsv 1 --port "${!port_var}" --action save --connections 22 --accounts 2000 --label "three$i" \
        2>>"$LOG" >"$WORK/three$i.out" ) &
    pids+=($!)
  done
  wait "${pids[@]}"
  cat "$WORK"/three?.out >>"$LOG"
  # Saves add up over the instances; the slowest instance's p99 stands for them.
  awk -v round="$ROUND" -F'\t' '$1 == "RESULT" && $2 ~ / save$/ {n += $3; if ($5 > p99) p99 = $5; if ($4 > p50) p50 = $4}
       END {print round "\tgames-pg3 save\t" n "\t" p50 "\t" p99}' "$WORK"/three?.out >>"$RESULTS"
  for i in 1 2 3; do local pid_var="PID_pg$i"; stop_pid "${!pid_var}"; done
}

: >"$RESULTS"
echo "tolka-server benchmark: servers on CPUs $SERVER_CPUS, load on $CLIENT_CPUS, probe on" \
  "$PROBE_CPU, PostgreSQL on $PG_CPUS; $ROUNDS rounds of ${SECONDS_PER_RUN} s runs; $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"

PG_SETTINGS='{"handlerThreads": 48, "dbPoolSize": 48, "dbWriters": 16}'
HAVE_PG=""
start_pg && HAVE_PG=1 || echo "(no PostgreSQL cluster could be started: its rows stay empty)"

for ROUND in $(seq "$ROUNDS"); do
  echo "round $ROUND of $ROUNDS"
  start_nginx
  start_bench_server
  start_tolka lite "sqlite:$WORK/round$ROUND.sqlite" || exit 1
  # Trivial replies, nginx and tolka-server in turn.
  loadgen nginx --port "$NGINX_PORT" --get /health
  loadgen http-layer --port "$BENCH_PORT" --get /bench/ping
  loadgen http-layer-load --port "$BENCH_PORT" --action http-load
  loadgen health-sqlite --port "$PORT_lite" --get /health
  loadgen nginx --port "$NGINX_PORT" --get /health
  loadgen load-sqlite --port "$PORT_lite" --action load
  loadgen games-sqlite --port "$PORT_lite" --action save --accounts 10000
  loadgen chains-sqlite --port "$PORT_lite" --action chain --server-cores "$SERVER_CORES"
  loadgen fresh-nginx --port "$NGINX_PORT" --get /health --connections 256 --fresh 200 \
    --seconds 60 "${PROBE[@]}"
  loadgen fresh-sqlite --port "$PORT_lite" --action load --connections 256 --fresh 200 \
    --seconds 60 "${PROBE[@]}"
  stop_pid "$PID_lite"
  stop_pid "$BENCH_PID"
  if [[ -n "$HAVE_PG" ]]; then
    start_tolka pg "$(pg_database "round$ROUND")" "$PG_SETTINGS" || exit 1
    loadgen health-pg --port "$PORT_pg" --get /health
    loadgen load-pg --port "$PORT_pg" --action load
    loadgen chains-pg --port "$PORT_pg" --action chain --server-cores "$SERVER_CORES"
    loadgen nginx --port "$NGINX_PORT" --get /health
    loadgen fresh-pg --port "$PORT_pg" --action load --connections 256 --fresh 200 \
      --seconds 60 "${PROBE[@]}"
    stop_pid "$PID_pg"
    games_on_three "$(pg_database "three$ROUND")" "$PG_SETTINGS"
  fi
  stop_pid "$NGINX_PID"
done

# rank_week end to end on a week of RANK_ENTRIES scores, for a player at the top and one in
# the middle, one request at a time each.
rank_on() {
  local name=$1 url=$2 settings=${3:-} median
  echo "filling $RANK_ENTRIES weekly scores ($name)"
  median=$("${PIN_SERVER[@]}" timeout 1200 "$FILL" "$url" "$RANK_ENTRIES" 2>>"$LOG") || return
  start_tolka "rank$name" "$url" "$settings" || return
  local port_var="PORT_rank$name" pid_var="PID_rank$name"
  for ROUND in $(seq "$ROUNDS"); do
    loadgen "rank-$name" --port "${!port_var}" --action rank --top-score 1000000000 \
      --median-score "$median"
  done
  stop_pid "${!pid_var}"
}
rank_on sqlite "sqlite:$WORK/rank.sqlite"
[[ -n "$HAVE_PG" ]] && rank_on pg "$(pg_database rank)" "$PG_SETTINGS"

# The table: medians over the rounds.
median_of() {  # LABEL FIELD (3 req/s, 4 p50, 5 p99)
  awk -F'\t' -v label="$1" -v field="$2" '$2 == label {print $field}' "$RESULTS" | sort -g |
    awk '{v[++n] = $1} END {if (n) printf "%s", (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2)}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f x", a / b}'; }
num() { [[ -n "$1" ]] && printf "%.0f" "$1" || printf -- "-"; }
ms() { [[ -n "$1" ]] && printf "%s ms" "$1" || printf -- "-"; }

# met CONDITION VALUES...: "yes" when the awk condition on $1, $2, ... holds, "no" when it does
# not, "-" when a figure is missing.
met() {
  local condition=$1 value
  shift
  for value in "$@"; do [[ -n "$value" ]] || { printf -- "-"; return; }; done
  awk -v list="$*" "BEGIN {split(list, v, \" \"); if ($condition) print \"yes\"; else print \"no\"}"
}

NGINX=$(median_of nginx 3)
HEALTH=$(median_of health-sqlite 3)
LAYER=$(median_of http-layer 3) LAYER_LOAD=$(median_of http-layer-load 3)
LOAD_LITE=$(median_of load-sqlite 3) LOAD_PG=$(median_of load-pg 3)
SAVES_LITE=$(median_of "games-sqlite save" 3) SAVES_LITE_P99=$(median_of "games-sqlite (both)" 5)
SAVES_PG=$(median_of "games-pg3 save" 3) SAVES_PG_P99=$(median_of "games-pg3 save" 5)
RANK_LITE_P50=$(median_of "rank-sqlite top player" 4) RANK_LITE_P99=$(median_of "rank-sqlite top player" 5)
RANK_LITE_MID=$(median_of "rank-sqlite median player" 5)
RANK_PG_P50=$(median_of "rank-pg top player" 4) RANK_PG_P99=$(median_of "rank-pg top player" 5)
RANK_PG_MID=$(median_of "rank-pg median player" 5)
CHAINS_LITE=$(median_of chains-sqlite 3) CHAINS_PG=$(median_of chains-pg 3)
FRESH_LITE=$(median_of fresh-sqlite 5) FRESH_PG=$(median_of fresh-pg 5)
cat <<TABLE

| measure | measured (medians of $ROUNDS rounds) | goal | met |
|---|---|---|---|
| trivial endpoint (\`/health\`) vs nginx \`return 200\` | $(ratio "$HEALTH" "$NGINX") ($(num "$HEALTH") vs $(num "$NGINX") req/s; HTTP layer alone $(ratio "$LAYER" "$NGINX")) | >= 0.95 x | $(met 'v[1] >= 0.95 * v[2]' "$HEALTH" "$NGINX") |
| the HTTP layer alone: \`load\`'s requests and replies vs \`/health\`'s (form, log line, reply of its size) | $(ratio "$LAYER_LOAD" "$LAYER") ($(num "$LAYER_LOAD") vs $(num "$LAYER") req/s) | >= 0.6 x | $(met 'v[1] >= 0.6 * v[2]' "$LAYER_LOAD" "$LAYER") |
| \`load\` vs \`/health\`, SQLite | $(ratio "$LOAD_LITE" "$HEALTH") ($(num "$LOAD_LITE") req/s; PostgreSQL $(num "$LOAD_PG") req/s) | >= 0.6 x | $(met 'v[1] >= 0.6 * v[2]' "$LOAD_LITE" "$HEALTH") |
| start + save on SQLite, 64 connections | $(num "$SAVES_LITE") saves/s, p99 $(ms "$SAVES_LITE_P99") | >= 15k saves/s, p99 <= 5 ms | $(met 'v[1] >= 15000 && v[2] <= 5' "$SAVES_LITE" "$SAVES_LITE_P99") |
| start + save on PostgreSQL, three instances | $(num "$SAVES_PG") saves/s, p99 $(ms "$SAVES_PG_P99") | >= 15k/s, p99 <= 10 ms | $(met 'v[1] >= 15000 && v[2] <= 10' "$SAVES_PG" "$SAVES_PG_P99") |
| \`rank_week\` end to end at $RANK_ENTRIES weekly scores, SQLite | top player p50 $(ms "$RANK_LITE_P50"), p99 $(ms "$RANK_LITE_P99"); median player p99 $(ms "$RANK_LITE_MID") ($(ratio "$RANK_LITE_MID" "$RANK_LITE_P99")) | p99 <= 0.5 ms; median within 1.5 x of top | $(met 'v[1] <= 0.5 && v[2] <= 0.5 && v[2] <= 1.5 * v[1]' "$RANK_LITE_P99" "$RANK_LITE_MID") |
| \`rank_week\` on PostgreSQL at $RANK_ENTRIES | top p50 $(ms "$RANK_PG_P50"), p99 $(ms "$RANK_PG_P99"); median player p99 $(ms "$RANK_PG_MID") | p99 <= 1.5 ms | $(met 'v[1] <= 1.5 && v[2] <= 1.5' "$RANK_PG_P99" "$RANK_PG_MID") |
| start-up chains per server core, new accounts | SQLite $(num "$CHAINS_LITE")/s, PostgreSQL $(num "$CHAINS_PG")/s (x $SERVER_CORES cores) | >= 5k/s | SQLite $(met 'v[1] >= 5000' "$CHAINS_LITE"), PostgreSQL $(met 'v[1] >= 5000' "$CHAINS_PG") |
| a fresh request while 256 keep-alive clients run \`load\`, p99 | SQLite $(ms "$FRESH_LITE"), PostgreSQL $(ms "$FRESH_PG"); nginx under 256 clients $(ms "$(median_of fresh-nginx 5)") | <= 5 ms | SQLite $(met 'v[1] <= 5' "$FRESH_LITE"), PostgreSQL $(met 'v[1] <= 5' "$FRESH_PG") |
TABLE

printf '\nEvery measurement (round, label, req/s, p50 ms, p99 ms):\n'
sort -t$'\t' -k2,2 -k1,1n "$RESULTS"
