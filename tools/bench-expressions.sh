#!/bin/sh
# Expressions against plain numbers, and against Python doing the same
# arithmetic: 1,000,000 lines each (LINES to change), best of 3, one table.
#   tools/bench-expressions.sh [path/to/qns]   (default: the native-release build)
set -e
cd "$(dirname "$0")/.."
qns=${1:-build/native-release/cli/qns}
[ -x "$qns" ] || { cmake --preset native-release >/dev/null && cmake --build --preset native-release --target qns >/dev/null; }
lines=${LINES:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$dir" "$lines" <<'EOF'
import random, sys
d, n = sys.argv[1], int(sys.argv[2])
r = random.Random(1)
for bits in (32, 64, 128, 4096):
    with open(f"{d}/plain{bits}", "w") as f:
        f.writelines(f"{r.getrandbits(bits)}\n" for _ in range(n if bits < 4096 else n // 10))
    with open(f"{d}/expr{bits}", "w") as f:
        f.writelines(f"{r.getrandbits(bits)} & 0xFF0 >> 4\n" for _ in range(n if bits < 4096 else n // 10))
with open(f"{d}/fma", "w") as f:
    f.writelines(f"{r.uniform(-1e3, 1e3)!r} * {r.uniform(-1e3, 1e3)!r} + {r.uniform(-1e3, 1e3)!r}\n" for _ in range(n))
EOF

best() {  # best of 3 wall-clock seconds of a command reading $1
    input=$1; shift
    for i in 1 2 3; do
        /usr/bin/time -f %e "$@" < "$input" 2>&1 >/dev/null | tail -1
    done | sort -n | head -1
}

# Python: the same arithmetic, masks for the integers, numpy's float32 or
# Python's float (binary64) for the floats; the bases written as qns writes them.
cat > "$dir/py_int.py" <<'EOF'
import sys
bits = int(sys.argv[1]); mask = (1 << bits) - 1; expr = sys.argv[2] == "expr"
w = sys.stdout.write
for line in sys.stdin:
    t = line.split(" ", 1)[0]
    v = int(t) & mask
    if expr: v = v & (0xFF0 >> 4)
    w(f"{t}\t{v}\t{v:0{bits}b}\t{v:0{(bits + 2) // 3}o}\t{v:0{(bits + 3) // 4}X}\n")
EOF
cat > "$dir/py_fma.py" <<'EOF'
import struct, sys
w = sys.stdout.write
for line in sys.stdin:
    a, _, b, _, c = line.split()
    v = float(a) * float(b) + float(c)
    p = struct.unpack("<Q", struct.pack("<d", v))[0]
    w(f"{line.rstrip()}\t{v!r}\t{p:064b}\t{p:022o}\t{p:016X}\n")
EOF

printf '%-28s %8s %8s %8s\n' "lines" "qns" "plain" "Python"
for bits in 32 64 128 4096; do
    e=$(best "$dir/expr$bits" "$qns" -l "$bits" --format=tsv)
    p=$(best "$dir/plain$bits" "$qns" -l "$bits" --format=tsv)
    y=$(best "$dir/expr$bits" python3 "$dir/py_int.py" "$bits" expr)
    printf '%-28s %8s %8s %8s\n' "x & 0xFF0 >> 4, $bits bits" "$e" "$p" "$y"
done
f=$(best "$dir/fma" "$qns" -m f64 --no-exact --format=tsv)
y=$(best "$dir/fma" python3 "$dir/py_fma.py")
printf '%-28s %8s %8s %8s\n' "a * b + c, binary64" "$f" "-" "$y"
