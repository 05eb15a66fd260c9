#!/bin/sh
# Wine as this project starts it: with the process's address space laid out
# the same way every time.
#
# Debian 12's wine64 has no preloader. Its loader is linked at 0x7d000000, and
# the kernel starts the heap at a random place up to a gigabyte above it. Now
# and then the heap covers 0x7ffe0000, the page that Wine must map for the
# data the system shares with every process; the start then ends with exit
# status 1 before the program runs, and says why ("failed to map the shared
# user data") only on Wine's err channel. Without address randomisation
# (setarch -R) the heap starts right after the loader, far below that page.
#
#   wine.sh PROGRAM.exe [ARGS...]     as `wine PROGRAM.exe [ARGS...]`
exec setarch "$(uname -m)" -R wine "$@"
