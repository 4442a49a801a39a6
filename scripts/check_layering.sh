#!/usr/bin/env bash
# Fails when a model library (or a logic folder of a GUI library) includes a wxWidgets header,
# when a model library includes a header of a library above it (support <- index <- game <-
# analysis <- dialogs <- app: each may include only its own headers and those of the folders
# before it), or when a model library or a core folder includes a header of a ui folder.
set -euo pipefail
cd "$1"
status=0
hits=$(grep -rIl --include='*.h' --include='*.cpp' -E '#include[[:space:]]*<wx/' \
         index game support analysis app/core dialogs/core 2>/dev/null | grep -v '/ui/' || true)
if [ -n "$hits" ]; then
  echo "GUI headers in model code:"
  echo "$hits"
  status=1
fi

layers=(support index game analysis dialogs)
for ((low = 0; low < ${#layers[@]}; low++)); do
  above=$(echo "${layers[*]:low+1} app" | tr ' ' '|')
  hits=$(grep -rIn --include='*.h' --include='*.cpp' -E \
           "#include[[:space:]]*\"(${above})/" "${layers[low]}" 2>/dev/null || true)
  if [ -n "$hits" ]; then
    echo "${layers[low]}/ includes headers of a layer above it:"
    echo "$hits"
    status=1
  fi
done

hits=$(grep -rIn --include='*.h' --include='*.cpp' -E '#include[[:space:]]*"[a-z_]+/ui/' \
         index game support analysis app/core dialogs/core 2>/dev/null | grep -v '^[a-z]*/ui/' || true)
if [ -n "$hits" ]; then
  echo "model or core code includes a ui header:"
  echo "$hits"
  status=1
fi

[ "$status" -eq 0 ] && echo "model and core code are free of GUI headers and include only downwards"
exit "$status"
