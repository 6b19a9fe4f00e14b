// The seven exported calls of the shared library, on the system's files.

#define ZELGDBM_BUILDING
#include "zelgdbm.h"

#include "session.h"

namespace
{

cw::db::Session &session()
{
    // Created once and never destroyed: the library may be unloaded at any time.
    static cw::db::Session *const s = new cw::db::Session(cw::db::systemFileOpener());
    return *s;
}

} // namespace

extern "C" {

ZELGDBM_API int32_t ZELGDBM_CALL OpenGDBM(const char *path, int32_t blockSize, int32_t flags)
{
    return session().open(path, blockSize, flags);
}

ZELGDBM_API int32_t ZELGDBM_CALL ReadGDBM(const char *path, const char *key, char *out)
{
    return session().read(path, key, out);
}

ZELGDBM_API int32_t ZELGDBM_CALL WriteGDBM(const char *path, const char *key, const char *value)
{
    return session().write(path, key, value);
}

ZELGDBM_API int32_t ZELGDBM_CALL StoreGDBM(const char *key, const char *value)
{
    return session().store(key, value);
}

ZELGDBM_API int32_t ZELGDBM_CALL FetchGDBM(const char *key, char *out)
{
    return session().fetch(key, out);
}

ZELGDBM_API int32_t ZELGDBM_CALL ListGDBM(const char *path, char *out)
{
    return session().list(path, out);
}

ZELGDBM_API int32_t ZELGDBM_CALL CloseGDBM(void)
{
    return session().close();
}

} // extern "C"
