#!/usr/bin/env bash
# Checks the layers that the build cannot: program code includes no Qt, no QScintilla and
# no system header; platform/ includes no program header; headers that include Qt are kept
# in platform/qt/. Prints each offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

program='^(app|frame|doc|tools|settings|res|cli)/'
system_headers='<(Q[A-Za-z]*|Qsci/[^>]*|qt[^>]*|windows\.h|io\.h|fcntl\.h|unistd\.h|pwd\.h|grp\.h|dirent\.h|sys/[^>]*|X11/[^>]*|xcb/[^>]*)>'
failed=0
report() {
  if [ -n "$2" ]; then
    echo "$1"
    echo "$2" | sed 's/^/  /'
    failed=1
  fi
}

files=$(git ls-files -- '*.cpp' '*.h')
report "Program code that includes a Qt or system header (only platform/ may):" \
  "$(echo "$files" | grep -E "$program" | xargs grep -n -E "^\s*#\s*include\s*$system_headers" || true)"
report "Program code that includes a header of platform/qt/:" \
  "$(echo "$files" | grep -E "$program" | xargs grep -n -E '^\s*#\s*include\s*"platform/qt/' || true)"
report "platform/ code that includes a program header:" \
  "$(echo "$files" | grep -E '^platform/' | xargs grep -n -E '^\s*#\s*include\s*"(app|frame|doc|tools|settings|res|cli)/' || true)"
report "Public platform headers that include Qt (move them to platform/qt/):" \
  "$(echo "$files" | grep -E '^platform/.*\.h$' | grep -v '^platform/qt/' | xargs grep -n -E '^\s*#\s*include\s*<(Q[A-Za-z]*|Qsci/[^>]*)>' || true)"
exit "$failed"
