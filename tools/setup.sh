#!/bin/sh
# Installs what building and testing need on Debian 12, when it is missing.
set -e

# apt-get as root: directly when we are, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing OPTION PACKAGE...: installs those of the packages that are
# not installed yet, passing OPTION to apt-get install ("" for none).
updated=""
install_missing() {
    option=$1
    shift
    for pkg in "$@"; do
        shift
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || set -- "$@" "$pkg"
    done
    [ "$#" -gt 0 ] || return 0
    echo "Installing: $*"
    [ -n "$updated" ] || as_root apt-get update -qq
    updated=1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${option:+"$option"} "$@" >/dev/null
}

install_missing "" cmake g++ make googletest libgtest-dev libboost-dev libmpfr-dev g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth imagemagick fonts-dejavu-core ttf-bitstream-vera fonts-wine python3
# The Debian package of qns: its test computes the dependencies (dpkg-shlibdeps),
# runs lintian on it, and presses Tab in a bash with bash-completion.
install_missing "" dpkg-dev lintian bash-completion
# The browser edition: Emscripten, and Chromium with its WebDriver for the page
# tests; without the recommends, which would bring a desktop's services along.
install_missing --no-install-recommends emscripten chromium chromium-driver python3-selenium
# The page test's accessibility checks: axe-core from npm, into a cache outside
# the repository (tests/web/CMakeLists.txt looks for it there). Its one file the
# tests use is pinned by its SHA-256, so that where npm cannot check the
# registry's certificate (a TLS proxy it does not know) the install may go on
# without that check and still gives exactly the file the tests expect.
axe_version=4.14.1
axe_sha256=29348999450cdf2849a8e70b7912fc2da85a849da39c0d0d5394f51d4a9ed95c
axe_dir=${XDG_CACHE_HOME:-$HOME/.cache}/qns/axe-core-$axe_version
axe_file=$axe_dir/node_modules/axe-core/axe.min.js
axe_ok() { [ -f "$axe_file" ] && echo "$axe_sha256  $axe_file" | sha256sum -c --status; }
npm_axe() {
    npm install --prefix "$axe_dir" --no-save --no-audit --no-fund --loglevel=error "$@" "axe-core@$axe_version" \
        >/dev/null 2>&1
}
if ! axe_ok; then
    command -v npm >/dev/null 2>&1 || install_missing "" npm
    rm -rf "$axe_dir"
    echo "Installing: axe-core $axe_version (npm)"
    npm_axe || npm_axe --strict-ssl=false || true
    axe_ok || { echo "setup: no axe-core $axe_version from npm with the expected axe.min.js ($axe_sha256)" >&2; exit 1; }
fi
# Fuzzing with clang's libFuzzer, and the coverage report.
install_missing "" clang libclang-rt-14-dev gcovr
