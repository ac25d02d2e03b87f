#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted as the root .clang-format says
# (clang-format 14); prints each difference and fails if there is one. To format a file:
#   clang-format -i src/yingli/form1.cpp
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format says"
