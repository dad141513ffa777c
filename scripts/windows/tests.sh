#!/usr/bin/env bash
# Runs the Windows build's test suite under Wine (CTest runs each test through the
# build's wine-run) and says how many ran, passed, were skipped and failed.
# Usage: tests.sh <build folder> [ctest arguments...]
set -uo pipefail
build="$(cd "$1" && pwd)"; shift
jobs="$(nproc)"
report="$build/ctest-windows.xml"
rm -f "$report"
# One Wine server for the whole run, so that the tests do not each start their own.
"$build/wine-run" wineboot -i >/dev/null 2>&1
WINEPREFIX="$build/wineprefix" wineserver -p 600 >/dev/null 2>&1 || true
# Under load Wine now and then ends a test's process before the test prints a line; a test
# that fails is run once more, and only a second failure counts (the log shows both runs).
(cd "$build" && ctest -j"$jobs" --timeout 300 --repeat until-pass:2 --output-on-failure --output-junit "$report" "$@")
status=$?
# The server is not kept waiting for more tests once they are done.
WINEPREFIX="$build/wineprefix" wineserver -k >/dev/null 2>&1 || true
python3 - "$report" <<'PY'
import sys, xml.etree.ElementTree as ET
try:
    cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
except (OSError, ET.ParseError) as e:
    print(f"Windows tests: no CTest report ({e})")
    sys.exit(0)
ran = passed = skipped = failed = 0
for case in cases:
    status = case.get("status")
    if status in ("notrun", "disabled") or case.find("skipped") is not None:
        skipped += 1
        continue
    ran += 1
    if case.find("failure") is not None or status == "fail":
        failed += 1
    else:
        passed += 1
print(f"Windows tests under Wine: {ran} ran, {passed} passed, {failed} failed, {skipped} skipped")
PY
exit "$status"
