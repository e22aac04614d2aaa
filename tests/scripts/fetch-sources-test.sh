#!/usr/bin/env bash
# Runs scripts/fetch-sources against small source lists of its own and checks what a failed
# or substituted fetch says. Needs no network: npm is pointed at a closed port on this
# machine, and apt at a package archive in a scratch folder, made here from one tiny package.
#   fetch-sources-test.sh <checkout>
set -uo pipefail
root=${1:?usage: fetch-sources-test.sh <checkout>}
fetch="$root/scripts/fetch-sources"
t=$(mktemp -d)
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$t"' EXIT
failures=0
passed=0

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# ---- A package archive holding corvantis-fetch-test 2.0-1 only.
mkdir -p "$t/pkg/DEBIAN" "$t/pkg/usr/share/corvantis-fetch-test" "$t/repo"
printf 'Package: corvantis-fetch-test\nVersion: 2.0-1\nArchitecture: all\nMaintainer: Nobody <nobody@localhost>\nDescription: scratch package\n' \
  >"$t/pkg/DEBIAN/control"
echo "the file a builder reads" >"$t/pkg/usr/share/corvantis-fetch-test/used.txt"
echo "a file nobody reads" >"$t/pkg/usr/share/corvantis-fetch-test/unused.txt"
deb="$t/repo/corvantis-fetch-test_2.0-1_all.deb"
dpkg-deb --build --root-owner-group "$t/pkg" "$deb" >/dev/null
deb_sha=$(sha256sum "$deb" | cut -d' ' -f1)
used_sha=$(sha256sum "$t/pkg/usr/share/corvantis-fetch-test/used.txt" | cut -d' ' -f1)
{
  printf 'Package: corvantis-fetch-test\nVersion: 2.0-1\nArchitecture: all\n'
  printf 'Filename: ./%s\nSize: %s\nSHA256: %s\nDescription: scratch package\n\n' \
    "$(basename "$deb")" "$(stat -c %s "$deb")" "$deb_sha"
} >"$t/repo/Packages"
echo "deb [trusted=yes] file:$t/repo ./" >"$t/sources.list"
# npm: a registry on a closed port of this machine, no retries, an empty cache.
export npm_config_registry=http://127.0.0.1:9/ npm_config_fetch_retries=0 npm_config_cache="$t/npm-cache"

used_path=./usr/share/corvantis-fetch-test/used.txt
paths="$used_path,./usr/share/corvantis-fetch-test/unused.txt"
zeros=$(printf '%064d' 0)

# Every case runs at once, in a folder of its own with apt lists of its own.
start() {  # start <case> <sources.tsv row> [<source-files.tsv row>]
  local c="$t/$1"
  mkdir -p "$c/apt/lists/partial" "$c/apt/cache/archives/partial"
  : >"$c/apt/status"
  cat >"$c/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$t/sources.list";
Dir::Etc::SourceParts "$c/apt/none";
Dir::State::Lists "$c/apt/lists";
Dir::Cache "$c/apt/cache";
Dir::State::status "$c/apt/status";
APT::Sandbox::User "root";
CONF
  printf '# name\tkind\tpackage\tversion\tsha256\tlicence\tpaths\n%s\n' "$2" >"$c/sources.tsv"
  printf '# name\tsha256\tpath\n%s\n' "${3:-}" >"$c/source-files.tsv"
  (APT_CONFIG="$c/apt/apt.conf" "$fetch" "$c/out" "$c/sources.tsv" >"$c/stdout" 2>"$c/stderr"; echo $? >"$c/status") &
}
status() { test "$(cat "$t/$1/status")" "$2" 0; }
said() { grep -qF -- "$2" "$t/$1/stderr"; }

start npm $'left-pad\tnpm\tleft-pad\t1.3.0\t0000\tWTFPL\t*'
start badsum "fetch-test	deb	corvantis-fetch-test	2.0-1	$zeros	MIT	$paths"
start pinned "fetch-test	deb	corvantis-fetch-test	2.0-1	$deb_sha	MIT	$paths" "fetch-test	$used_sha	$used_path"
start gone "fetch-test	deb	corvantis-fetch-test	1.0-1	$zeros	MIT	$paths" "fetch-test	$used_sha	$used_path"
start differs "fetch-test	deb	corvantis-fetch-test	1.0-1	$zeros	MIT	$paths" "fetch-test	$zeros	$used_path"
start unlisted "fetch-test	deb	corvantis-fetch-test	1.0-1	$zeros	MIT	$paths"
start unknown "nothing	deb	corvantis-no-such-package	1.0	$zeros	MIT	$paths"
wait

# A failed npm download names the row's package, its version and npm's reason.
check "npm failure stops the fetch" status npm -ne
check "npm failure names the package and version" said npm "npm package left-pad 1.3.0"
check "npm failure gives npm's reason" said npm "ECONNREFUSED"

# A package whose sum is not the pinned one: both sums shown, the file removed.
check "checksum mismatch stops the fetch" status badsum -ne
check "checksum mismatch names the row" said badsum "fetch-test (deb package corvantis-fetch-test 2.0-1)"
check "checksum mismatch shows the expected sum" said badsum "expected sha256 $zeros"
check "checksum mismatch shows the actual sum" said badsum "actual   sha256 $deb_sha"
check "checksum mismatch removes the file" test -z "$(ls "$t/badsum/out/downloads")"
check "checksum mismatch unpacks nothing" test ! -e "$t/badsum/out/fetch-test"

# The pinned version is there: unpacked, no warning.
check "the pinned version is fetched" status pinned -eq
check "the pinned version is unpacked" test -f "$t/pinned/out/fetch-test/$used_path"
check "the pinned version gives no warning" test ! -s "$t/pinned/stderr"

# The pinned version is gone and the files used are the same: the archive's version, with a warning.
check "a gone version with the same files goes on" status gone -eq
check "the warning names the pinned and the taken version" said gone \
  "corvantis-fetch-test 1.0-1) is no longer in the package archive; using its version 2.0-1"
check "the taken version is unpacked" test -f "$t/gone/out/fetch-test/$used_path"
check "the taken version is recorded" grep -q "2.0-1" "$t/gone/out/fetch-test/.source"

# The pinned version is gone and a file used differs: stop, naming the row and the file.
check "a gone version with other files stops" status differs -ne
check "the stop names the row" said differs "fetch-test (deb package corvantis-fetch-test 1.0-1)"
check "the stop names the file that differs" said differs "$used_path"
check "the stop shows the file's actual sum" said differs "actual   sha256 $used_sha"
check "the stop leaves nothing unpacked" test ! -e "$t/differs/out/fetch-test"

# Gone, with no files listed to check: stop.
check "a gone version with no listed files stops" status unlisted -ne
check "the stop says no files are listed" said unlisted "no files are listed for fetch-test"

# A package the archive does not know: apt's reason.
check "an unknown package stops the fetch" status unknown -ne
check "an unknown package is named" said unknown "deb package corvantis-no-such-package 1.0"
check "an unknown package gives apt's reason" said unknown "Unable to locate package corvantis-no-such-package"

if ((failures)); then
  for c in "$t"/*/stderr; do echo "--- $(basename "$(dirname "$c")"):" && cat "$c"; done >&2
fi
echo "$passed passed, $failures failed"
((failures == 0))
