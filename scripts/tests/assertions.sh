# Sourced by the script tests: a scratch folder, folders of stand-in tools,
# and checks that count failures.

failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect DESCRIPTION COMMAND...: the command must succeed.
expect() {
  local description=$1
  shift
  if ! "$@"; then
    echo "FAIL: $description" >&2
    failures=$((failures + 1))
  fi
}

# expect_failure DESCRIPTION COMMAND...: the command must fail.
expect_failure() {
  local description=$1
  shift
  if "$@"; then
    echo "FAIL: $description" >&2
    failures=$((failures + 1))
  fi
}

# A stand-in tool NAME in folder DIR running the shell text BODY.
stub() {
  local dir=$1 name=$2 body=$3
  mkdir -p "$dir"
  printf '#!/bin/bash\n%s\n' "$body" >"$dir/$name"
  chmod +x "$dir/$name"
}

# Links the real tools NAME... into folder DIR, so that a PATH of DIR alone
# finds them and nothing else.
link_tools() {
  local dir=$1 name
  shift
  mkdir -p "$dir"
  for name in "$@"; do ln -sf "$(command -v "$name")" "$dir/$name"; done
}

finish_tests() {
  local name=$1
  if [[ $failures -eq 0 ]]; then
    echo "$name: passed"
  else
    echo "$name: $failures failed" >&2
    exit 1
  fi
}
