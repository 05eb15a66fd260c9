/* The floor of tools/bench-cli.sh: the least a program can do to write qns's
 * tsv for decimal input in 2s complement (input, decimal, binary, octal and
 * hexadecimal), with no checks at all, in one unsigned __int128.
 * Usage: bench-floor LENGTH (up to 128). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef unsigned __int128 u128;

int main(int argc, char** argv) {
    const int bits = argc > 1 ? atoi(argv[1]) : 32;
    const int oct_digits = (bits + 2) / 3, hex_digits = bits / 4;
    const u128 mask = bits >= 128 ? ~(u128)0 : ((u128)1 << bits) - 1;
    static char in[1 << 16], out[1 << 16];
    setvbuf(stdout, out, _IOFBF, sizeof out);
    while (fgets(in, sizeof in, stdin)) {
        size_t n = strcspn(in, "\r\n");
        in[n] = '\0';
        const char* d = in + (in[0] == '-' || in[0] == '+');
        u128 u = 0;
        for (; *d >= '0' && *d <= '9'; ++d) u = u * 10 + (unsigned)(*d - '0');
        if (in[0] == '-') u = 0 - u;
        u &= mask;
        char line[1024], *p = line;
        memcpy(p, in, n), p += n, *p++ = '\t';
        memcpy(p, in, n), p += n, *p++ = '\t';
        for (int i = bits - 1; i >= 0; --i) *p++ = (char)('0' + (int)((u >> i) & 1));
        *p++ = '\t';
        for (int i = oct_digits - 1; i >= 0; --i) *p++ = (char)('0' + (int)((u >> (3 * i)) & 7));
        *p++ = '\t';
        for (int i = hex_digits - 1; i >= 0; --i) *p++ = "0123456789ABCDEF"[(int)((u >> (4 * i)) & 15)];
        *p++ = '\n';
        fwrite(line, 1, (size_t)(p - line), stdout);
    }
    return 0;
}
