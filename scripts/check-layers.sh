#!/usr/bin/env bash
# Fails when a product file or module reaches a higher layer, or test or tool code: see
# scripts/check_layers.py for the rules (its tests: scripts/tests/test_check_layers.py).
set -euo pipefail
exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/check_layers.py" "$@"
