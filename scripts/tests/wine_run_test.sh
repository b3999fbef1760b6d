#!/usr/bin/env bash
# scripts/wine-run against stand-in Wine tools, in a copy of the scripts so
# that no real prefix is touched: a prefix is marked ready only once it was
# made without a failure, an unmarked one is made again, the program's exit
# code comes through, and without HOME the prefix lives in the work tree.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/assertions.sh"

tree=$scratch/tree
mkdir -p "$tree/scripts"
cp "$here/../wine-run" "$here/../environment.sh" "$tree/scripts/"
tools=$scratch/bin
calls=$scratch/calls
stub "$tools" wineboot "echo \"wineboot \$WINEPREFIX\" >>$calls
[[ -z \${WINEBOOT_FAILS:-} ]] || { echo 'wineboot: no 32-bit support' >&2; exit 1; }
mkdir -p \"\$WINEPREFIX\" && touch \"\$WINEPREFIX/system.reg\""
stub "$tools" wine "[[ \$1 != reg ]] || exit 0; echo \"ran \$*\"
echo \"shader cache disabled: \${MESA_SHADER_CACHE_DISABLE:-}\"; exit \${PROGRAM_EXIT:-0}"
stub "$tools" wineserver "exit 0"
stub "$tools" xdpyinfo "exit 0"

# wine-run with the stand-ins; its standard output and error in the scratch
# folder, its status returned.
wine_run() {
  env "$@" PATH="$tools:$PATH" DISPLAY=:7 "$tree/scripts/wine-run" program.exe a b \
    >"$scratch/out" 2>"$scratch/err"
}
prefix=$scratch/prefix
boots() { grep -c "^wineboot" "$calls" 2>/dev/null || true; }
has_status() {
  local expected=$1
  shift
  local status=0
  "$@" || status=$?
  [[ $status -eq $expected ]]
}

# A failed wineboot leaves no mark, runs nothing and says why.
expect_failure "a failed wineboot fails the run" wine_run LUMORA_WINEPREFIX="$prefix" WINEBOOT_FAILS=1
expect "a failed prefix is not marked" test ! -e "$prefix/.lumora-ready"
expect "the failure is reported" grep -q "could not make the Wine prefix" "$scratch/err"
expect "wineboot's own words are shown" grep -q "no 32-bit support" "$scratch/err"
expect "the program does not run" test ! -s "$scratch/out"

# The next run makes the unmarked prefix anew, marks it and passes the
# program's exit code through.
mkdir -p "$prefix" && touch "$prefix/left-over"
expect "the rebuilt prefix runs the program with its code" \
  has_status 3 wine_run LUMORA_WINEPREFIX="$prefix" PROGRAM_EXIT=3
expect "the program got its arguments" grep -q "ran program.exe a b" "$scratch/out"
expect "the program runs without a shader cache on disk" \
  grep -q "shader cache disabled: true" "$scratch/out"
expect "the rebuilt prefix is marked" test -f "$prefix/.lumora-ready"
expect "the unmarked prefix was made anew" test ! -e "$prefix/left-over"

# A marked prefix is used as it is.
before=$(boots)
expect "a marked prefix runs the program" wine_run LUMORA_WINEPREFIX="$prefix"
expect "a marked prefix is not made again" test "$(boots)" -eq "$before"

# Where the prefix lives without LUMORA_WINEPREFIX.
expect "the prefix follows XDG_CACHE_HOME" \
  wine_run -u LUMORA_WINEPREFIX XDG_CACHE_HOME="$scratch/xdg" HOME="$scratch/home"
expect "... to XDG_CACHE_HOME/lumora/wine32" test -f "$scratch/xdg/lumora/wine32/.lumora-ready"
expect "the prefix follows HOME" wine_run -u LUMORA_WINEPREFIX -u XDG_CACHE_HOME HOME="$scratch/home"
expect "... to HOME/.cache/lumora/wine32" test -f "$scratch/home/.cache/lumora/wine32/.lumora-ready"
expect "without HOME the run still works" wine_run -u LUMORA_WINEPREFIX -u XDG_CACHE_HOME -u HOME
expect "... with the prefix in the work tree" test -f "$tree/build/cache/lumora/wine32/.lumora-ready"

finish_tests wine_run_test
