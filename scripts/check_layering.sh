#!/usr/bin/env bash
# Fails when a model library (or a logic folder of a GUI library) includes a wxWidgets header.
set -euo pipefail
cd "$1"
hits=$(grep -rIl --include='*.h' --include='*.cpp' -E '#include[[:space:]]*<wx/' \
         index game support analysis app/core dialogs/core 2>/dev/null | grep -v '/ui/' || true)
if [ -n "$hits" ]; then
  echo "GUI headers in model code:"
  echo "$hits"
  exit 1
fi
echo "model code is free of GUI headers"
