#!/usr/bin/env bash
# Sets QUINDLE up on this machine (Debian packages, build) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
exec build/quindle "$@"
