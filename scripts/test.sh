#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under one
# private X server. Exits with the status of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing_packages
configure_and_build

XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
start_private_xvfb

set +e
ctest --test-dir build --output-on-failure -j "$(nproc)"
status=$?
set -e
exit $status
