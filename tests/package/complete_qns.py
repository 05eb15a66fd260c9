#!/usr/bin/env python3
"""Tab completion of qns as a user meets it once the package is installed.

An interactive bash on a terminal loads bash-completion, which finds the
completion of qns in the unpacked package's share/bash-completion/completions
(XDG_DATA_DIRS points there, as /usr/share is for an installed package). For
each case the test types a line, presses Tab once, and reads back the line
readline then holds; where one Tab cannot choose, it presses Tab twice and
reads the words readline lists. Usage: complete_qns.py ROOT (the unpacked package).
"""
import os
import pty
import re
import select
import subprocess
import sys
import tempfile

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

# What one Tab makes of a line. A value's completion ends in a space, an
# option that takes a value in '='; an ambiguous or unknown start is kept.
CASES = [
    ("qns --ba", "qns --base="),
    ("qns --mode=tw", "qns --mode=twos "),
    ("qns -m bf", "qns -m bf16 "),           # the float modes
    ("qns -mf6", "qns -mf64 "),
    ("qns -m f1", "qns -m f1"),              # f16 or f128
    ("qns -b h", "qns -b hex "),
    ("qns --base=o", "qns --base=oct "),
    ("qns --fo", "qns --format="),
    ("qns --format=j", "qns --format=json "),
    ("qns --ba b", "qns --ba bin "),         # an abbreviated option's value
    ("qns -bh", "qns -bhex "),               # a value attached to -b
    ("qns -b", "qns -b "),                   # -b itself, its value to follow
    ("qns -am o", "qns -am ones "),          # -m after the flag -a
    ("qns --gr", "qns --group"),             # --group or --group=
    ("qns --pr", "qns --prefix "),
    ("qns --sw", "qns --swap-bytes "),
    ("qns --group=_", "qns --group=_ "),     # the separators
    ("qns --group=\\", "qns --group=\\' "),  # the quote, quoted for the shell
    ("qns --group=\"", "qns --group=\"'\" "),
    ("qns --gr=_", "qns --gr=_ "),           # an abbreviated --group= too
    ("qns --group=x", "qns --group=x"),      # no other separator
    ("qns --group 1", "qns --group 1"),      # after a blank, a NUMBER
    ("qns --group --pr", "qns --group --prefix "),
    ("qns -l 8 --a", "qns -l 8 --a"),        # --auto-length or --all-modes
    ("qns -l 1", "qns -l 1"),                # lengths: no file names either
    ("qns 1", "qns 1"),                      # numbers: likewise
    ("qns --fix=", "qns --fix="),            # a flag takes no value
    ("qns -- --ba", "qns -- --ba"),          # after --, a negative NUMBER
]

# What a second Tab lists where the first had nothing to add.
LISTS = [
    ("qns --group=", {"_", "\\'"}),
    ("qns -l 8 --group=", {"_", "\\'"}),
]


def help_options(qns):
    """The long options that `qns --help` lists, each with whether its value
    is optional (--group[=SEP]): each must complete."""
    text = subprocess.run([qns, "--help"], capture_output=True, text=True, check=True).stdout
    return [(o, bool(opt)) for o, opt in re.findall(r"^ +(?:-\w, +)?(--[\w-]+)(\[=)?", text, re.M)]


class Shell:
    """An interactive bash on a pseudo-terminal; Ctrl-T prints its line."""

    def __init__(self, root, home):
        open(os.path.join(home, "12"), "w").close()
        rc = os.path.join(home, "bashrc")
        with open(rc, "w") as f:
            f.write(f". {BASH_COMPLETION}\n"
                    "show() { printf '\\n<<<%s>>>\\n' \"$READLINE_LINE\"; READLINE_LINE=; READLINE_POINT=0; }\n"
                    "bind -x '\"\\C-t\": show'\n"
                    "PS1='ready$ '\n")
        env = {
            "HOME": home, "TERM": "dumb", "INPUTRC": "/dev/null",
            "PATH": f"{root}/usr/bin:/usr/bin:/bin",
            "XDG_DATA_DIRS": f"{root}/usr/share",
        }
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(home)  # a file name for a wrong fallback to offer
            os.execve("/bin/bash", ["bash", "--noprofile", "--rcfile", rc, "-i"], env)
        self.out = b""
        self.read_until(b"ready$ ")

    def read_until(self, marker):
        # A bound on a hang, not on speed: the answer is either there or not.
        while marker not in self.out:
            ready, _, _ = select.select([self.fd], [], [], 30)
            data = os.read(self.fd, 4096) if ready else b""
            if not data:
                sys.exit(f"bash stopped answering; it wrote:\n{self.out.decode(errors='replace')}")
            self.out += data
        head, _, self.out = self.out.partition(marker)
        return head

    def tab(self, line):
        os.write(self.fd, line.encode() + b"\t\x14")
        self.read_until(b"<<<")
        return self.read_until(b">>>").decode()

    def listed(self, line):
        """The words that Tab, Tab lists under the line (none if the first
        Tab completed it)."""
        os.write(self.fd, line.encode() + b"\t\t\x14")
        shown = self.read_until(b"<<<").decode()
        self.read_until(b">>>")
        m = re.search(re.escape(line) + "\x07*\r\n(.*?)\r\nready\\$ ", shown, re.S)
        return set(m.group(1).split()) if m else set()

    def close(self):
        os.write(self.fd, b"exit\n")
        os.waitpid(self.pid, 0)


def main():
    root = os.path.abspath(sys.argv[1])
    if not os.path.exists(BASH_COMPLETION):
        sys.exit(f"{BASH_COMPLETION} is missing (tools/setup.sh installs bash-completion)")
    # An option with an optional value stays as typed, and a second Tab
    # offers it bare and with '='.
    options = help_options(f"{root}/usr/bin/qns")
    cases = CASES + [(f"qns {o}", f"qns {o}" if optional else (f"qns {o} ", f"qns {o}="))
                     for o, optional in options]
    lists = LISTS + [(f"qns {o}", {o, f"{o}="}) for o, optional in options if optional]
    failed = 0
    with tempfile.TemporaryDirectory() as home:
        shell = Shell(root, home)
        for typed, want in cases:
            got = shell.tab(typed)
            if got not in (want if isinstance(want, tuple) else (want,)):
                print(f"FAIL: {typed!r} + Tab gives {got!r}, not {want!r}")
                failed += 1
        for typed, want in lists:
            got = shell.listed(typed)
            if got != want:
                print(f"FAIL: {typed!r} + Tab, Tab lists {sorted(got)}, not {sorted(want)}")
                failed += 1
        shell.close()
    total = len(cases) + len(lists)
    print(f"{total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
