// A stand-in for the database library for the command-line tests: every call
// succeeds without touching a file, except a write under a key that holds
// "Broken", which fails with 4 (the store failed).
#define ZELGDBM_BUILDING
#include "zelgdbm.h"

#include <cstring>

int32_t ZELGDBM_CALL OpenGDBM(const char *, int32_t, int32_t)
{
    return 0;
}

int32_t ZELGDBM_CALL ReadGDBM(const char *, const char *, char *out)
{
    out[0] = '\0';
    return 0;
}

int32_t ZELGDBM_CALL WriteGDBM(const char *, const char *key, const char *)
{
    return std::strstr(key, "Broken") ? ZELGDBM_ERR_FILE_WRITE : ZELGDBM_OK;
}

int32_t ZELGDBM_CALL StoreGDBM(const char *, const char *)
{
    return 0;
}

int32_t ZELGDBM_CALL FetchGDBM(const char *, char *out)
{
    out[0] = '\0';
    return 0;
}

int32_t ZELGDBM_CALL ListGDBM(const char *, char *)
{
    return 0;
}

int32_t ZELGDBM_CALL CloseGDBM(void)
{
    return 0;
}
