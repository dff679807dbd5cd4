#!/usr/bin/env bash
# Fails when a C or C++ source under src, tools, tests or bench differs from the house style in
# .clang-format. With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# InsertBraces needs clang-format 15 or later; Debian 12's default is 14.
CLANG_FORMAT=${CLANG_FORMAT:-clang-format-16}
mapfile -t sources < <(find src tools tests bench -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
if [[ "${1:-}" == "--fix" ]]; then
  "$CLANG_FORMAT" -i "${sources[@]}"
else
  "$CLANG_FORMAT" --dry-run -Werror "${sources[@]}"
  echo "${#sources[@]} sources follow .clang-format"
fi
