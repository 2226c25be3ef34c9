#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only the
# missing ones; non-interactive).
set -euo pipefail
pakete=(build-essential cmake ninja-build pkg-config clang-format
        qt6-base-dev qt6-base-dev-tools libgl-dev libsqlcipher-dev libsodium-dev
        qtkeychain-qt6-dev qt6-translations-l10n libpq-dev postgresql libbenchmark-dev poppler-utils
        fonts-dejavu-core libzip-dev libqpdf-dev qpdf libsaxonhe-java default-jre-headless
        libxml2-utils)
fehlend=()
for paket in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi
