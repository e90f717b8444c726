#!/usr/bin/env bash
# Installs what is missing, builds drasvel (optimised, without tests) and starts it with the
# given arguments. A tree of its own, so it never reconfigures the test pass's release tree.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" run
dir="$here/build/run"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$dir" -j "$(nproc)"
# A simulated robot on the default robot port, so programs run without hardware
# (connect to 127.0.0.1); its script turns digital input 0 on and off every second. It ends
# with drasvel, or earlier when drasvel switches the robot off (Extras, Shutdown Kelmaris).
# Its first line says whether it listens; what it says later follows on the terminal.
exec {sim_out}< <(exec "$dir/tools/kelmaris-sim/kelmaris-sim" --port 4510 \
  --script "$here/examples/toggle-input.sim" 2>&1)
sim=$!
first=""
read -r -u "$sim_out" first || true
if [[ $first == "kelmaris-sim listening on "* ]]; then
  echo "$first"
  cat <&"$sim_out" &
else
  # Most often another run.sh's simulator holds the port; it serves one drasvel at a time.
  echo "run.sh: the simulated robot could not start${first:+ ($first)}." >&2
  echo "run.sh: drasvel starts without a simulator of its own; 127.0.0.1 reaches whatever holds port 4510." >&2
fi
exec {sim_out}<&-
status=0
"$dir/app/drasvel" "$@" || status=$?
kill "$sim" 2>/dev/null || true
exit "$status"
