#!/usr/bin/env bash
# Runs a command with an X display: the current one when DISPLAY is set, otherwise a private Xvfb
# whose screen XVFB_SCREEN gives as width x height x depth (1024x768x24 unless set).
set -euo pipefail
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1024x768x24} -noreset" "$@"
