/* The seven exports called from plain C through the public header. On
 * Windows the library is bound as a Windows program binds it: zelgdbm.dll
 * loaded by name at run time, each entry point found with GetProcAddress. */

#include "zelgdbm.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts the CHECK failures of the whole run; main prints its success line and returns 0 only
   while this is still zero. */
static int failures = 0;

/* Reports the file, line and text of a failed condition and carries on, so one run lists every
   failed check instead of stopping at the first; the do-while(0) wrapper makes the macro a single
   statement that is usable after an unbraced if. */
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);               \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

/* These pointer types repeat the seven exports' parameter lists with ZELGDBM_CALL, so a call
   through a pointer uses the same calling convention as the function in the DLL. */
typedef int32_t(ZELGDBM_CALL *OpenFn)(const char *, int32_t, int32_t);
typedef int32_t(ZELGDBM_CALL *PathKeyOutFn)(const char *, const char *, char *);
typedef int32_t(ZELGDBM_CALL *PathKeyValueFn)(const char *, const char *, const char *);
typedef int32_t(ZELGDBM_CALL *KeyValueFn)(const char *, const char *);
typedef int32_t(ZELGDBM_CALL *KeyOutFn)(const char *, char *);
typedef int32_t(ZELGDBM_CALL *CloseFn)(void);

/* Filled by bindLibrary; through the defines below, main calls these pointers on Windows and the
   linked exports elsewhere, so main's text is the same on both platforms. */
static struct {
    OpenFn open;
    PathKeyOutFn read;
    PathKeyValueFn write;
    KeyValueFn store;
    KeyOutFn fetch;
    KeyOutFn list;
    CloseFn close;
} lib;

/* The calls below go through the pointers bound here. */
#define OpenGDBM lib.open
#define ReadGDBM lib.read
#define WriteGDBM lib.write
#define StoreGDBM lib.store
#define FetchGDBM lib.fetch
#define ListGDBM lib.list
#define CloseGDBM lib.close

/* void (*)(void) converts to and from any function pointer type. */
typedef void (*AnyFn)(void);

/* Gives NULL, after printing the missing name, when the DLL lacks the export; the caller's cast
   back to the exact pointer type goes through AnyFn. */
static AnyFn entry(HMODULE module, const char *name)
{
    FARPROC p = GetProcAddress(module, name);
    if (!p)
        fprintf(stderr, "zelgdbm.dll has no entry point %s\n", name);
    return (AnyFn)p;
}

/* Returns nonzero only when the DLL loaded and all seven entry points were found; a failure here
   makes main exit with 1 before any check runs. */
static int bindLibrary(void)
{
    HMODULE module = LoadLibraryA("zelgdbm.dll");
    if (!module) {
        fprintf(stderr, "cannot load zelgdbm.dll (error %lu)\n", (unsigned long)GetLastError());
        return 0;
    }
    lib.open = (OpenFn)entry(module, "OpenGDBM");
    lib.read = (PathKeyOutFn)entry(module, "ReadGDBM");
    lib.write = (PathKeyValueFn)entry(module, "WriteGDBM");
    lib.store = (KeyValueFn)entry(module, "StoreGDBM");
    lib.fetch = (KeyOutFn)entry(module, "FetchGDBM");
    lib.list = (KeyOutFn)entry(module, "ListGDBM");
    lib.close = (CloseFn)entry(module, "CloseGDBM");
    /* The 32-bit decorated names must not be there: callers use the plain ones. */
    CHECK(GetProcAddress(module, "OpenGDBM@12") == NULL);
    return lib.open && lib.read && lib.write && lib.store && lib.fetch && lib.list && lib.close;
}

/* GetTempPathA returns the path length, and a value not below the buffer size means the folder did
   not fit. GetTempFileNameA with 0 as its unique number creates an empty file under a new name, so
   path must hold MAX_PATH characters. */
static int emptyTempFile(char *path)
{
    char folder[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    return n > 0 && n < sizeof folder && GetTempFileNameA(folder, "zgd", 0, path) != 0;
}

static void removeFile(const char *path)
{
    DeleteFileA(path);
}

static int fileExists(const char *path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
#else
#include <unistd.h>

/* Here the test is linked against the library, so there is nothing to resolve. */
static int bindLibrary(void)
{
    return 1; /* linked */
}

/* mkstemp replaces the XXXXXX in place and creates the file. Only the name is needed afterwards,
   so the descriptor is closed at once. */
static int emptyTempFile(char *path)
{
    strcpy(path, "/tmp/zelgdbm_c_XXXXXX");
    const int fd = mkstemp(path);
    return fd >= 0 && close(fd) == 0;
}

static void removeFile(const char *path)
{
    unlink(path);
}

static int fileExists(const char *path)
{
    return access(path, F_OK) == 0;
}
#endif

int main(void)
{
    char path[300];
    char out[256];
    if (!bindLibrary())
        return 1;
    CHECK(emptyTempFile(path));

    /* Before any OpenGDBM has been called, CloseGDBM is expected to answer 1, not ZELGDBM_OK. */
    CHECK(CloseGDBM() == 1);
    /* The first WriteGDBM gets an empty file and must lay out the database itself. */
    CHECK(WriteGDBM(path, "a", "first") == ZELGDBM_OK);
    CHECK(WriteGDBM(path, "bc", "xy~zUDT~") == ZELGDBM_OK);
    CHECK(ReadGDBM(path, "a", out) == ZELGDBM_OK && strcmp(out, "first") == 0);
    /* Only "xy", the part of the stored value before its first "~", is expected back from
       ReadGDBM. */
    CHECK(ReadGDBM(path, "bc", out) == ZELGDBM_OK && strcmp(out, "xy") == 0);
    /* A key that was never written is reported as ZELGDBM_ERR_FILE_READ. */
    CHECK(ReadGDBM(path, "zz", out) == ZELGDBM_ERR_FILE_READ);

    /* The '#' filler makes any byte that ListGDBM did not write stand out from the NULs it writes. */
    memset(out, '#', sizeof out);
    CHECK(ListGDBM(path, out) == ZELGDBM_OK);
    /* Key order is not fixed, so both orders are accepted: each key is followed by NUL and "~",
       and a final NUL closes the list. */
    CHECK(memcmp(out, "a\0~bc\0~\0", 8) == 0 || memcmp(out, "bc\0~a\0~\0", 8) == 0);

    /* Each OpenGDBM here follows another without a CloseGDBM in between, and each one must still
       succeed; the read-only open must see the value that StoreGDBM wrote. */
    CHECK(OpenGDBM(path, 0, ZELGDBM_WRITER) == ZELGDBM_OK);
    CHECK(StoreGDBM("a", "second") == ZELGDBM_OK);
    CHECK(OpenGDBM(path, 0, ZELGDBM_READER) == ZELGDBM_OK);
    CHECK(FetchGDBM("a", out) == ZELGDBM_OK && strcmp(out, "second") == 0);
    CHECK(OpenGDBM(path, 0, ZELGDBM_READER) == ZELGDBM_OK);
    CHECK(CloseGDBM() == ZELGDBM_OK);
    CHECK(OpenGDBM(NULL, 0, 0) == ZELGDBM_ERR_ILLEGAL_DATA);

    /* The file is gone at this point, so WriteGDBM must fail to open it and must not create it
       again. */
    removeFile(path);
    CHECK(WriteGDBM(path, "a", "v") == ZELGDBM_ERR_FILE_OPEN);
    CHECK(!fileExists(path));
    if (failures == 0)
        printf("all checks passed\n");
    return failures == 0 ? 0 : 1;
}
