/* The seven exports called from plain C through the public header. */

#include "zelgdbm.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int failures = 0;

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);               \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

int main(void)
{
    char path[] = "/tmp/zelgdbm_c_XXXXXX";
    int fd = mkstemp(path);
    char out[256];
    CHECK(fd >= 0);
    close(fd);

    CHECK(CloseGDBM() == 1);
    CHECK(WriteGDBM(path, "a", "first") == ZELGDBM_OK);
    CHECK(WriteGDBM(path, "bc", "xy~zUDT~") == ZELGDBM_OK);
    CHECK(ReadGDBM(path, "a", out) == ZELGDBM_OK && strcmp(out, "first") == 0);
    CHECK(ReadGDBM(path, "bc", out) == ZELGDBM_OK && strcmp(out, "xy") == 0);
    CHECK(ReadGDBM(path, "zz", out) == ZELGDBM_ERR_FILE_READ);

    memset(out, '#', sizeof out);
    CHECK(ListGDBM(path, out) == ZELGDBM_OK);
    CHECK(memcmp(out, "a\0~bc\0~\0", 8) == 0 || memcmp(out, "bc\0~a\0~\0", 8) == 0);

    CHECK(OpenGDBM(path, 0, ZELGDBM_WRITER) == ZELGDBM_OK);
    CHECK(StoreGDBM("a", "second") == ZELGDBM_OK);
    CHECK(OpenGDBM(path, 0, ZELGDBM_READER) == ZELGDBM_OK);
    CHECK(FetchGDBM("a", out) == ZELGDBM_OK && strcmp(out, "second") == 0);
    CHECK(OpenGDBM(path, 0, ZELGDBM_READER) == ZELGDBM_OK);
    CHECK(CloseGDBM() == ZELGDBM_OK);
    CHECK(OpenGDBM(NULL, 0, 0) == ZELGDBM_ERR_ILLEGAL_DATA);

    unlink(path);
    CHECK(WriteGDBM(path, "a", "v") == ZELGDBM_ERR_FILE_OPEN);
    CHECK(access(path, F_OK) != 0);
    if (failures == 0)
        printf("all checks passed\n");
    return failures == 0 ? 0 : 1;
}
