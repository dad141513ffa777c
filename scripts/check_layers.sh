#!/usr/bin/env bash
# Checks the layers that the build cannot: program code includes no Qt, no QScintilla and
# no system header; platform/ includes no program header; platform/core/ includes no Qt
# (its library links none); headers that include Qt are kept in platform/qt/; a class
# whose members are defined in several files names each of them in its header. Prints each
# offending line and fails when there is one.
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
report "Documents, templates and views that include the application (they use AfxSetRecentFileSink and platform/window/AppWindows.h):" \
  "$(echo "$files" | grep -E '^platform/docview/' | xargs grep -n -E '^\s*#\s*include\s*"platform/app/' || true)"
report "platform/core/ code that includes Qt or a header of platform/qt/ (the core links no Qt):" \
  "$(echo "$files" | grep -E '^platform/core/' | xargs grep -n -E '^\s*#\s*include\s*(<(Q[A-Za-z]*|Qsci/[^>]*|qt[^>]*)>|"platform/qt/)' || true)"
report "Public platform headers that include Qt (move them to platform/qt/):" \
  "$(echo "$files" | grep -E '^platform/.*\.h$' | grep -v '^platform/qt/' | xargs grep -n -E '^\s*#\s*include\s*<(Q[A-Za-z]*|Qsci/[^>]*)>' || true)"

# "Class file" for every member defined outside a class body, then each class of several
# files whose header leaves one of them unnamed.
split_classes() {
  echo "$files" | grep -E '\.cpp$' | grep -v -E '^(tests|bench|fuzz)/' |
    xargs grep -oHE '^[^ /#][^(]*\b(C[A-Z][A-Za-z0-9]*)::~?[A-Za-z0-9_]+\(' |
    sed -E 's/^([^:]+):.*\b(C[A-Z][A-Za-z0-9]*)::.*/\2 \1/' | sort -u |
    awk '{ files[$1] = files[$1] " " $2; n[$1]++ } END { for (c in n) if (n[c] > 1) print c files[c] }'
}
unnamed=$(split_classes | while read -r cls defs; do
  header=$(echo "$files" | grep -E '\.h$' | xargs grep -l -E "^class $cls\b[^;]*$" | head -1)
  for f in $defs; do
    grep -q -F "$f" "$header" || echo "$header: $cls is also defined in $f"
  done
done)
report "Headers that do not name every file their class is defined in (// Defined in: ...):" "$unnamed"
exit "$failed"
