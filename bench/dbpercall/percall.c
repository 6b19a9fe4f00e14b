/* Per-call time of WriteGDBM and ReadGDBM through the shared library.
 * Usage: dbpercall FILE [CALLS]  (FILE is replaced; default 3000 calls each)
 * Each call opens, works on and closes the file, as the editor's calls do. */

#include "zelgdbm.h"

#include <stdio.h>
#include <stdlib.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
static double nowUs(void)
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return (double)t.QuadPart * 1e6 / (double)f.QuadPart;
}
#else
#include <time.h>
static double nowUs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}
#endif

/* Keys cycle over a few hundred names, like a hero's records in a real file. */
enum { kDistinctKeys = 300 };

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: dbpercall FILE [CALLS]\n");
        return 2;
    }
    const char *path = argv[1];
    const long calls = argc == 3 ? strtol(argv[2], NULL, 10) : 3000;
    if (calls <= 0) {
        fprintf(stderr, "dbpercall: CALLS must be a positive number\n");
        return 2;
    }
    FILE *f = fopen(path, "wb");
    if (!f || fclose(f) != 0) {
        fprintf(stderr, "dbpercall: cannot create %s\n", path);
        return 1;
    }
    char key[32], value[160], out[512];
    double start = nowUs();
    for (long i = 0; i < calls; ++i) {
        snprintf(key, sizeof key, "key%ld", i % kDistinctKeys);
        snprintf(value, sizeof value, "value %ld of a record long enough to be typical", i);
        const int32_t code = WriteGDBM(path, key, value);
        if (code != ZELGDBM_OK) {
            fprintf(stderr, "dbpercall: WriteGDBM call %ld returned %d\n", i, (int)code);
            return 1;
        }
    }
    const double writeUs = (nowUs() - start) / (double)calls;
    start = nowUs();
    for (long i = 0; i < calls; ++i) {
        snprintf(key, sizeof key, "key%ld", i % kDistinctKeys);
        const int32_t code = ReadGDBM(path, key, out);
        if (code != ZELGDBM_OK) {
            fprintf(stderr, "dbpercall: ReadGDBM call %ld returned %d\n", i, (int)code);
            return 1;
        }
    }
    const double readUs = (nowUs() - start) / (double)calls;
    printf("%ld calls each: WriteGDBM %.1f us/call, ReadGDBM %.1f us/call\n", calls, writeUs,
           readUs);
    return 0;
}
