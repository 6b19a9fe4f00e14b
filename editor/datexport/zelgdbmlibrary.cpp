#include "zelgdbmlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace cw
{

namespace
{
constexpr int kFileOpenError = 3;
constexpr int kMallocError = 1;
constexpr int kEmptyDatabase = 8;
} // namespace

ZelgdbmLibrary::ZelgdbmLibrary(QStringList searchFolders, QString name)
    : mSearchFolders(std::move(searchFolders)), mName(std::move(name))
{
}

// The library stays loaded for the whole run; nothing is unloaded here.
ZelgdbmLibrary::~ZelgdbmLibrary() = default;

ZelgdbmLibrary &ZelgdbmLibrary::shared()
{
    static ZelgdbmLibrary library;
    return library;
}

QString ZelgdbmLibrary::loadedFrom() const
{
    return mLoaded ? mLibrary.fileName() : QString();
}

bool ZelgdbmLibrary::load(QString *reason)
{
    if (mTried) {
        if (!mLoaded && reason)
            *reason = mLoadError;
        return mLoaded;
    }
    mTried = true;

    QStringList folders = mSearchFolders;
    if (folders.isEmpty() && QCoreApplication::instance()) {
        // Beside the program (a portable install, the build tree), then the
        // installed place lib/capework next to the program's bin folder.
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder << QDir(programFolder).filePath(QStringLiteral("../lib/capework"));
    }

    // In a folder the library is named by its full file name: the command-line
    // tool "zelgdbm" sits beside the program, and a bare name would find it first.
    QString fileName = mName;
    if (!QLibrary::isLibrary(fileName)) {
#if defined(Q_OS_WIN)
        fileName += QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
        fileName = QStringLiteral("lib") + fileName + QStringLiteral(".dylib");
#else
        fileName = QStringLiteral("lib") + fileName + QStringLiteral(".so");
#endif
    }
    QStringList errors;
    for (const QString &folder : folders) {
        mLibrary.setFileName(QDir(folder).filePath(fileName));
        if (mLibrary.load()) {
            mLoaded = true;
            return true;
        }
        errors << mLibrary.errorString();
    }
    mLibrary.setFileName(mName);
    if (mLibrary.load()) {
        mLoaded = true;
        return true;
    }
    errors << mLibrary.errorString();
    mLoadError = errors.last();
    if (reason)
        *reason = mLoadError;
    return false;
}

template <typename Fn> Fn ZelgdbmLibrary::resolve(const char *name, Fn &slot, QString *reason)
{
    if (slot)
        return slot;
    slot = reinterpret_cast<Fn>(mLibrary.resolve(name));
    if (!slot && reason)
        *reason = QStringLiteral("the entry point %1 is missing (%2)")
                      .arg(QString::fromLatin1(name), mLibrary.errorString());
    return slot;
}

bool ZelgdbmLibrary::ensureAvailable(QString *reason)
{
    return load(reason) && resolve("WriteGDBM", mWrite, reason) &&
           resolve("ListGDBM", mList, reason);
}

// Paths cross in the file system's own encoding; a path the library's buffer
// cannot hold whole gives an empty result, refused rather than cut to another file.
QByteArray ZelgdbmLibrary::nativePath(const QString &path) const
{
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    return native.size() > kMaxPathBytes ? QByteArray() : native;
}

int ZelgdbmLibrary::write(const QString &path, const QByteArray &key, const QByteArray &value)
{
    if (!ensureAvailable(nullptr))
        return kFileOpenError;
    const QByteArray native = nativePath(path);
    if (native.isEmpty())
        return kFileOpenError;
    return mWrite(native.constData(), key.constData(), value.constData());
}

int ZelgdbmLibrary::list(const QString &path, QList<QByteArray> *keys)
{
    keys->clear();
    if (!ensureAvailable(nullptr))
        return kFileOpenError;
    const QByteArray native = nativePath(path);
    if (native.isEmpty())
        return kFileOpenError;
    // The call takes no buffer size. Every key's bytes are in the file, and
    // each key is at least one byte, so twice the file's length plus the
    // final NUL always holds the keys with their "~" separators. The zeroed
    // buffer comes from calloc, which leaves the pages the call never writes
    // untouched (a large allocation is zero already).
    const qint64 fileSize = QFileInfo(path).size();
    const size_t size =
        size_t(qMin<qint64>(2 * fileSize + 16, std::numeric_limits<int>::max() - 1));
    const std::unique_ptr<char, decltype(&std::free)> out(static_cast<char *>(std::calloc(size, 1)),
                                                          &std::free);
    if (!out)
        return kMallocError;
    const int code = mList(native.constData(), out.get());
    // A file of length 0 is a database not written yet: it holds no keys.
    if (code == kEmptyDatabase)
        return 0;
    if (code != 0)
        return code;
    // Keys are stored with their NUL: each one is followed by NUL and "~";
    // the list ends with a NUL where the next key would begin.
    const char *data = out.get();
    size_t start = 0;
    while (start + 1 < size && !(data[start] == '\0' && data[start + 1] != '~')) {
        const void *nul = std::memchr(data + start, '\0', size - start);
        if (!nul)
            break;
        const size_t end = size_t(static_cast<const char *>(nul) - data);
        if (end + 1 >= size || data[end + 1] != '~')
            break;
        keys->append(QByteArray(data + start, qsizetype(end - start)));
        start = end + 2;
    }
    return code;
}

} // namespace cw
