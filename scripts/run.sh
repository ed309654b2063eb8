#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=$(scripts/build.sh)
if [ -x "$dir/app/vexdral" ]; then
  exec "$dir/app/vexdral" "$@"
fi
echo "Build finished. The application itself is not built yet: there is nothing to start."
