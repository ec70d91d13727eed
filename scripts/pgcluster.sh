#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on 127.0.0.1 for the service's tests and load runs.
#   source scripts/pgcluster.sh; pgcluster_start   -> exports CHESS_TEST_PG (a connection string)
#   pgcluster_stop                                 -> stops the server and deletes its folder
# The server refuses to run as root, so as root the cluster belongs to the "postgres" user.
# pgcluster_start returns non-zero (and sets nothing) when PostgreSQL is not installed.

pgcluster_bin() {
  local d
  for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return 0; }
  done
  command -v initdb >/dev/null 2>&1 && { dirname "$(command -v initdb)"; return 0; }
  return 1
}

pgcluster_run() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pgcluster_free_port() {
  python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

pgcluster_start() {
  local bin port user
  bin="$(pgcluster_bin)" || { echo "pgcluster: PostgreSQL is not installed" >&2; return 1; }
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "pgcluster: running as root, but there is no postgres user" >&2
    return 1
  fi
  PGCLUSTER_DIR="$(mktemp -d /tmp/chess-pg.XXXXXX)"
  [ "$(id -u)" -eq 0 ] && chown postgres: "${PGCLUSTER_DIR}"
  user="$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)"
  pgcluster_run "${bin}/initdb" -D "${PGCLUSTER_DIR}/data" -U "${user}" -A trust -E UTF8 \
    --no-locale >"${PGCLUSTER_DIR}/initdb.log" 2>&1 || {
    echo "pgcluster: initdb failed:" >&2; cat "${PGCLUSTER_DIR}/initdb.log" >&2
    pgcluster_stop; return 1; }
  for _ in 1 2 3 4 5; do
    port="$(pgcluster_free_port)"
    if pgcluster_run "${bin}/pg_ctl" -D "${PGCLUSTER_DIR}/data" -l "${PGCLUSTER_DIR}/server.log" \
         -w -t 60 -o "-c listen_addresses=127.0.0.1 -p ${port} -k ${PGCLUSTER_DIR} \
         -c max_connections=300 -c fsync=on" start >/dev/null; then
      PGCLUSTER_BIN="${bin}"
      export CHESS_TEST_PG="host=127.0.0.1 port=${port} user=${user} dbname=postgres"
      echo "pgcluster: PostgreSQL on 127.0.0.1:${port} (${PGCLUSTER_DIR})"
      return 0
    fi
  done
  echo "pgcluster: the server did not start:" >&2
  cat "${PGCLUSTER_DIR}/server.log" >&2 || true
  pgcluster_stop
  return 1
}

pgcluster_stop() {
  [ -n "${PGCLUSTER_DIR:-}" ] || return 0
  if [ -n "${PGCLUSTER_BIN:-}" ] && [ -f "${PGCLUSTER_DIR}/data/postmaster.pid" ]; then
    pgcluster_run "${PGCLUSTER_BIN}/pg_ctl" -D "${PGCLUSTER_DIR}/data" -m immediate -w stop \
      >/dev/null 2>&1 || true
  fi
  rm -rf "${PGCLUSTER_DIR}"
  unset PGCLUSTER_DIR PGCLUSTER_BIN CHESS_TEST_PG
}
