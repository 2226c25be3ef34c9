#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: "start DIR" creates and starts it in DIR
# (an empty directory) and writes DIR/umgebung.sh, which exports KALVENTO_TEST_SERVER (a
# libpq connection string of a role that may create databases) and KALVENTO_TEST_SERVER_ADMIN
# (the cluster's superuser over the socket); "stop DIR" stops it and removes DIR.
# Run as root, the cluster runs as the unprivileged user postgres.
set -euo pipefail
befehl=${1:?start|stop}
verzeichnis=${2:?Verzeichnis}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

als_besitzer() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$befehl" in
start)
  mkdir -p "$verzeichnis"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$verzeichnis"
  chmod 0700 "$verzeichnis"
  kennwort=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  als_besitzer "$bin/initdb" -D "$verzeichnis/daten" -U postgres --auth-local=trust \
    --auth-host=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >"$verzeichnis/initdb.log"
  # Throwaway data: no waiting for the disk.
  cat >>"$verzeichnis/daten/postgresql.conf" <<KONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$verzeichnis'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
KONF
  als_besitzer "$bin/pg_ctl" -D "$verzeichnis/daten" -l "$verzeichnis/server.log" -w start >/dev/null
  als_besitzer "$bin/psql" -q -h "$verzeichnis" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -c "CREATE ROLE kalvento_test LOGIN CREATEDB PASSWORD '$kennwort'"
  cat >"$verzeichnis/umgebung.sh" <<UMG
export KALVENTO_TEST_SERVER="host=127.0.0.1 port=$port user=kalvento_test password=$kennwort dbname=postgres"
export KALVENTO_TEST_SERVER_ADMIN="host=$verzeichnis port=$port user=postgres dbname=postgres"
UMG
  chmod 0644 "$verzeichnis/umgebung.sh"
  ;;
stop)
  [ -d "$verzeichnis/daten" ] && als_besitzer "$bin/pg_ctl" -D "$verzeichnis/daten" -m immediate -w stop >/dev/null || true
  rm -rf "$verzeichnis"
  ;;
*)
  echo "Aufruf: $0 start|stop VERZEICHNIS" >&2
  exit 2
  ;;
esac
