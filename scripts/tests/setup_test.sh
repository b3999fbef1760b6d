#!/usr/bin/env bash
# scripts/setup.sh against stand-in dpkg, apt-get, id and sudo: apt runs
# directly as root, through sudo otherwise, and without sudo the script
# stops and names what to install.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/assertions.sh"
setup=$here/../setup.sh

# A machine: PATH holds only the stand-ins (and sudo when asked for), so a
# real sudo or apt-get is never reached. MISSING names the packages that
# are not installed; every call is written to the calls file.
machine() {
  local dir=$scratch/$1 uid=$2 with_sudo=$3
  rm -rf "$dir"
  link_tools "$dir/bin" grep cat env
  stub "$dir/bin" id "echo $uid"
  stub "$dir/bin" dpkg-query \
    "for a; do p=\$a; done; [[ \" \$MISSING \" == *\" \$p \"* ]] || printf 'install ok installed'"
  stub "$dir/bin" dpkg "echo \"dpkg \$*\" >>$dir/calls; [[ \$1 != --print-foreign-architectures ]] || echo i386"
  stub "$dir/bin" apt-get "echo \"apt-get \$* (uid \$(id -u))\" >>$dir/calls"
  if [[ $with_sudo == yes ]]; then
    stub "$dir/bin" sudo "echo sudo >>$dir/calls; exec \"\$@\""
  fi
  touch "$dir/calls"
}

run_setup() {
  local dir=$scratch/$1
  PATH=$dir/bin MISSING=$2 /bin/bash "$setup" >"$dir/out" 2>&1
}

calls_hold() { grep -qF -- "$2" "$scratch/$1/calls"; }
calls_lack() { ! grep -qF -- "$2" "$scratch/$1/calls"; }
output_holds() { grep -qF -- "$2" "$scratch/$1/out"; }

# Everything installed: nothing runs, whoever the user is.
machine complete 1000 no
expect "a complete machine needs nothing" run_setup complete ""
expect "a complete machine runs no apt-get" calls_lack complete "apt-get"

# Root without sudo (a stock Debian): apt-get directly.
machine root 0 no
expect "root installs without sudo" run_setup root "cmake xvfb"
expect "root runs apt-get install" calls_hold root "apt-get install -y -qq --no-install-recommends cmake xvfb"
expect "root does not ask for sudo" calls_lack root "sudo"

# A user with sudo: apt-get through it.
machine user 1000 yes
expect "a user with sudo installs" run_setup user "googletest"
expect "a user's apt-get goes through sudo" calls_hold user "sudo"
expect "a user's apt-get installs the missing package" calls_hold user "install -y -qq --no-install-recommends googletest"

# A user without sudo: stops, names the packages, installs nothing.
machine nosudo 1000 no
expect_failure "a user without sudo stops" run_setup nosudo "wine32:i386 clang-14"
expect "the message names what to install" output_holds nosudo "apt-get install --no-install-recommends wine32:i386 clang-14"
expect "nothing is installed" calls_lack nosudo "apt-get"

finish_tests setup_test
