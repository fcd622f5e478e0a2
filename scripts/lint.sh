#!/usr/bin/env bash
# Format, clang-tidy and cppcheck over the project's own code; fails on any finding.
set -eu
build=${1:-build}
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
# Windows-only files are not in this build's compile database; `make windows` compiles them.
mapfile -t units < <(git ls-files 'app/*.cpp' 'cli/*.cpp' 'viewer/*.cpp' 'editor/*.cpp' 'tests/*.cpp' 'bench/*.cpp' |
    grep -v -e '_windows\(_test\)\?\.cpp$' -e '^tests/windows/')

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# useStlAlgorithm: a plain loop over 25 cells reads better than a std::transform.
echo "cppcheck"
cppcheck --quiet --std=c++17 --enable=warning,style,performance,portability \
    --library=wxwidgets --library=opengl --inline-suppr \
    --suppress=missingIncludeSystem --suppress=unusedFunction --error-exitcode=1 \
    --suppress=useStlAlgorithm \
    -D__WXGTK__ -D__WXGTK3__ -D__GNUC__ -I . app cli viewer editor tests bench fuzz

echo "clang-tidy: ${#units[@]} files"
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "lint: clean"
