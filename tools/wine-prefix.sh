#!/bin/sh
# Prepares the Wine prefix named by WINEPREFIX: creates it, then maps Verdana,
# the main window's font, to a font of the same width (Wine has no Verdana;
# its narrower fallback would shift the status line's fields). Bitstream Vera
# Sans, not DejaVu Sans of the same widths: Wine 8 faults drawing DejaVu's
# small tilde (0x98 in code page 1252) at the dialog's size.
#
# QNS_DPI=120 (or 144, 192...) sets the display scale in dots per inch, as
# Windows' display settings do (96 is 100%); a prefix keeps it.
#
# A prefix is either whole or made again. A new one is built under a
# temporary name and takes its own only once wineboot has finished, the
# settings are in, a program has run in it and its session has ended (so that
# its registry is on disk); then it is marked whole. A prefix without the mark,
# as an interrupted run leaves it, is made again. When a step fails, Wine's
# own words are shown.
#
#   wine-prefix.sh           make the prefix whole; no Wine process is left
#   wine-prefix.sh --serve   ... then start its wineserver, persistent (the
#                            tests' fixture): no program that starts later can
#                            meet a server on its way out; `wineserver -k`
#                            ends it
set -eu
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
wine="$(dirname "$0")/wine.sh"
prefix=${WINEPREFIX%/}
whole_mark=.qns-prefix-whole
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# step WHAT COMMAND...: runs the command with its output kept; when it fails,
# says which step failed and shows what Wine said.
step() {
    what=$1
    shift
    "$@" >"$log" 2>&1 || {
        status=$?
        echo "wine-prefix.sh: $what failed (exit status $status) in $WINEPREFIX; Wine said:" >&2
        sed 's/^/    /' "$log" >&2
        exit 1
    }
}

settings() {
    step "mapping Verdana" "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /d 'Bitstream Vera Sans' /f
    if [ -n "${QNS_DPI:-}" ]; then
        step "setting the display scale" "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$QNS_DPI" /f
    fi
    # The session ends: its registry is written, and nothing that starts
    # after this script meets the server on its way out.
    step "ending the Wine session" wineserver -w
}

if [ -f "$prefix/$whole_mark" ]; then
    # Wine brings an existing prefix up to date by itself when it starts.
    settings
else
    rm -rf "$prefix" "$prefix.part"
    WINEPREFIX=$prefix.part
    step "creating the prefix (wineboot)" "$wine" wineboot -i
    settings
    touch "$WINEPREFIX/$whole_mark"
    mv "$WINEPREFIX" "$prefix"
    WINEPREFIX=$prefix
fi

if [ "${1:-}" = "--serve" ]; then
    step "starting a persistent wineserver" wineserver -p
    # The first program of a session starts Wine's services, which live as
    # long as the server and keep the standard output and error they were
    # given: here a file, not the pipe of a test that would wait for them.
    step "starting Wine's services" "$wine" cmd /c exit
fi
