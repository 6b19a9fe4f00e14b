/*
 * zelgdbm — whole-string calls on the game's keyed database files
 * (characters.dat, powers.dat, objects.dat, res.dat).
 *
 * Every call takes NUL-terminated byte strings (Windows-1252 text), returns a
 * 32-bit signed result code (ZELGDBM_OK = 0 on success, otherwise one of the
 * ZELGDBM_ERR_* codes below) and, except OpenGDBM, leaves no database open.
 * The library keeps at most one database open at a time; it is not thread-safe
 * and never ends the host process.
 *
 * Keys are stored with their terminating NUL. A value whose characters at
 * positions n-4, n-3, n-2 are "UDT" (the editor ends raw records with "UDT~")
 * is a raw record: every "~" becomes a NUL byte and the 4-character suffix is
 * not stored. Any other value is stored as text with its terminating NUL.
 *
 * Output buffers carry no size: the caller provides room for the longest value
 * plus its NUL (ReadGDBM, FetchGDBM) or for every key with its NUL and a "~"
 * separator plus a final NUL (ListGDBM). Paths are at most 254 bytes long.
 *
 * Every open locks the file, a reader shared with other readers, a writer
 * alone, until the database is closed (for the one-call functions: the whole
 * call). An open that cannot get the lock within 5 s (the environment
 * variable ZELGDBM_LOCK_TIMEOUT_MS, read once, sets another wait in
 * milliseconds) fails with ZELGDBM_ERR_IN_USE. Stores are crash safe: a
 * store is first saved in "<path>-journal" beside the database and the
 * journal is deleted once the store is complete; whatever call opens the
 * file next after a store was cut short (the process killed, a full disk)
 * finds it as before that store or as after it. A writer therefore needs a
 * folder it may create files in. No store is synced to disk: after a power
 * cut the last stores may be lost or half done unless the caller syncs the
 * files, or sets ZELGDBM_SYNC=1 (two syncs per store).
 */
#ifndef ZELGDBM_H
#define ZELGDBM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#if defined(ZELGDBM_BUILDING)
#define ZELGDBM_API __declspec(dllexport)
#else
#define ZELGDBM_API __declspec(dllimport)
#endif
#define ZELGDBM_CALL __stdcall
#else
#if defined(ZELGDBM_BUILDING)
#define ZELGDBM_API __attribute__((visibility("default")))
#else
#define ZELGDBM_API
#endif
#define ZELGDBM_CALL
#endif

/* Result codes (the engine's numbers; texts in brackets). */
enum {
    ZELGDBM_OK = 0,                  /* [No error] success */
    ZELGDBM_ERR_MALLOC = 1,          /* [Malloc error]; CloseGDBM: nothing open */
    ZELGDBM_ERR_BLOCK_SIZE = 2,      /* [Block size error] new file, size not a power of two */
    ZELGDBM_ERR_FILE_OPEN = 3,       /* [File open error] can't open (a writer: nor create
                                        the journal; a reader: nor undo a store cut short);
                                        OpenGDBM's usual failure; FetchGDBM/StoreGDBM
                                        without an open database */
    ZELGDBM_ERR_FILE_WRITE = 4,      /* [File write error] the store failed */
    ZELGDBM_ERR_FILE_SEEK = 5,       /* [File seek error] */
    ZELGDBM_ERR_FILE_READ = 6,       /* [File read error] key not found, short or damaged file
                                        (a store refuses to write into a damaged file) */
    ZELGDBM_ERR_BAD_MAGIC = 7,       /* [Bad magic number] not a database of this system */
    ZELGDBM_ERR_EMPTY_DATABASE = 8,  /* [Empty database] reader open of a 0-byte file */
    ZELGDBM_ERR_CANT_BE_READER = 9,  /* never produced */
    ZELGDBM_ERR_CANT_BE_WRITER = 10, /* never produced */
    ZELGDBM_ERR_READER_CANT_DELETE = 11,     /* never produced */
    ZELGDBM_ERR_READER_CANT_STORE = 12,      /* engine only (reported as 4) */
    ZELGDBM_ERR_READER_CANT_REORGANIZE = 13, /* never produced */
    ZELGDBM_ERR_UNKNOWN_UPDATE = 14,         /* never produced */
    ZELGDBM_ERR_ITEM_NOT_FOUND = 15,         /* engine only (reported as 6) */
    ZELGDBM_ERR_REORGANIZE_FAILED = 16,      /* never produced */
    ZELGDBM_ERR_CANNOT_REPLACE = 17,         /* never produced */
    ZELGDBM_ERR_ILLEGAL_DATA = 18,           /* [Illegal data] a required pointer was null */
    ZELGDBM_ERR_OPT_ALREADY_SET = 19,        /* engine only */
    ZELGDBM_ERR_OPT_ILLEGAL = 20,            /* [Illegal option] OpenGDBM: cache set-up failed */
    ZELGDBM_ERR_IN_USE = 21 /* [Database is in use by another program] the file's lock was not
                               free within the wait (5 s; ZELGDBM_LOCK_TIMEOUT_MS sets it) */
};

/* Open kinds for OpenGDBM's flags; ZELGDBM_FAST may be added to any of them. */
enum {
    ZELGDBM_READER = 0,  /* read only */
    ZELGDBM_WRITER = 1,  /* read and write; the file must exist */
    ZELGDBM_WRCREAT = 2, /* read and write; a missing file is created */
    ZELGDBM_NEWDB = 3,   /* read and write; always a new, empty database */
    ZELGDBM_FAST = 16
};

/* Opens path and makes it the current database. blockSize matters only when a
 * new database is laid out (0 or < 512: 1024). Returns 0, 3 (any other failed
 * open), 21 (in use), 18 (null path) or 20. */
ZELGDBM_API int32_t ZELGDBM_CALL OpenGDBM(const char *path, int32_t blockSize, int32_t flags);

/* Opens path as a reader, copies the value of key (up to its first NUL) into
 * out with a terminating NUL, closes. Returns 0, 6 (key not found) or the
 * open's reason (1, 3, 4, 5, 6, 7, 8, 18, 21; 4: undoing a store cut short
 * failed). */
ZELGDBM_API int32_t ZELGDBM_CALL ReadGDBM(const char *path, const char *key, char *out);

/* Opens an existing path as a writer (a 0-byte file becomes a new database
 * with block size 1024), stores value under key (replacing), closes.
 * Returns 0, 4 (write failed or refused: the file is unchanged), 5 or 6 (seek
 * or read failure, or a damaged file: nothing is written), 1 (memory), or the
 * open's reason (1, 3, 4, 5, 6, 7, 18, 21). */
ZELGDBM_API int32_t ZELGDBM_CALL WriteGDBM(const char *path, const char *key, const char *value);

/* Store into the current database (opened with OpenGDBM as a writer), then
 * close it whatever the result. Returns 0, 3 (nothing open), 4, 5, 6, 1
 * (as WriteGDBM) or 18 (null key or value: the database stays open). */
ZELGDBM_API int32_t ZELGDBM_CALL StoreGDBM(const char *key, const char *value);

/* Fetch from the current database into out, then close it whatever the
 * result. Returns 0, 3 (nothing open), 6 (not found or damaged) or 18. */
ZELGDBM_API int32_t ZELGDBM_CALL FetchGDBM(const char *key, char *out);

/* Opens path as a reader and writes every key (stored bytes, NUL included)
 * followed by "~", in iteration order, then a final NUL; a database without
 * keys leaves out untouched. Closes. Returns 0 or the open's reason / 6
 * (as ReadGDBM, 21 included). */
ZELGDBM_API int32_t ZELGDBM_CALL ListGDBM(const char *path, char *out);

/* Closes the current database. Returns 0, 1 when nothing is open, or 4 when
 * the layout of an empty file opened as a writer could not be written. */
ZELGDBM_API int32_t ZELGDBM_CALL CloseGDBM(void);

#ifdef __cplusplus
}
#endif

#endif /* ZELGDBM_H */
