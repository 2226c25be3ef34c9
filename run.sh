#!/usr/bin/env bash
# Builds the program and starts it. On the first start the installation database
# DB/Daten.mdb is created below the program directory with a small demo data set;
# the user "Administrator" then logs in with the password "admin".
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/abhaengigkeiten.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kalvento kalvento-einrichten
programm=build/app
if [ ! -f "$programm/DB/Daten.mdb" ]; then
  build/tools/kalvento-einrichten --verzeichnis "$programm" --admin-kennwort admin --demo 200
fi
exec "$programm/kalvento" "$@"
