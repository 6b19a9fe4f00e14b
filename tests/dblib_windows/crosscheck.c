/* One fixed sequence of calls through the library: text and raw records,
 * replaces, values from a few bytes to several blocks, enough keys to split
 * buckets and double the directory, in two block sizes. Run against each
 * build of the library, the files left behind must be byte for byte equal.
 * Usage: dblib_crosscheck FILE_A FILE_B  (both are replaced) */

#include "zelgdbm.h"

#include <stdio.h>
#include <string.h>

static unsigned long state = 20261212ul;

static unsigned next(void)
{
    state = (state * 1103515245ul + 12345ul) & 0x7FFFFFFFul;
    return (unsigned)(state >> 8);
}

/* Printable text without "~" of the given length. */
static void text(char *out, unsigned length)
{
    for (unsigned i = 0; i < length; ++i)
        out[i] = (char)('!' + next() % 93);
    out[length] = '\0';
}

/* A value: mostly short, now and then beyond a block, every fifth a raw record. */
static void value(char *out)
{
    const unsigned length = next() % 10 == 0 ? 1000 + next() % 3000 : 1 + next() % 200;
    text(out, length);
    if (next() % 5 == 0) {
        for (unsigned i = 0; i < length; i += 7)
            out[i] = '~';
        strcpy(out + length, "UDT~");
    }
}

static int emptyFile(const char *path)
{
    FILE *f = fopen(path, "wb");
    return f && fclose(f) == 0;
}

int main(int argc, char **argv)
{
    static char key[40], data[4200], keys[400][40];
    if (argc != 3) {
        fprintf(stderr, "usage: dblib_crosscheck FILE_A FILE_B\n");
        return 2;
    }
    if (!emptyFile(argv[1])) {
        fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    /* A: an empty file laid out by the first WriteGDBM (block size 1024). */
    for (int i = 0; i < 1500; ++i) {
        const int k = (int)(next() % 400);
        if (keys[k][0] == '\0')
            text(keys[k], 1 + next() % 24);
        value(data);
        const int32_t code = WriteGDBM(argv[1], keys[k], data);
        if (code != ZELGDBM_OK) {
            fprintf(stderr, "WriteGDBM %d returned %d\n", i, (int)code);
            return 1;
        }
    }
    /* B: a new database of block size 512, one OpenGDBM and StoreGDBM per record. */
    if (OpenGDBM(argv[2], 512, ZELGDBM_NEWDB) != ZELGDBM_OK || CloseGDBM() != ZELGDBM_OK) {
        fprintf(stderr, "cannot lay out %s\n", argv[2]);
        return 1;
    }
    for (int i = 0; i < 600; ++i) {
        text(key, 1 + next() % 12);
        value(data);
        int32_t code = OpenGDBM(argv[2], 0, ZELGDBM_WRITER);
        if (code == ZELGDBM_OK)
            code = StoreGDBM(key, data);
        if (code != ZELGDBM_OK) {
            fprintf(stderr, "store %d returned %d\n", i, (int)code);
            return 1;
        }
    }
    printf("crosscheck files written\n");
    return 0;
}
