#pragma once

#include "gamedatabase.h"
#include "zelgdbm.h"

#include <QLibrary>
#include <QStringList>

#include <cstdint>

namespace cw
{

// The game-database library bound at run time by its name "zelgdbm": looked
// for next to the program first, then on the normal library search path. It
// is loaded at the first database call and each entry point is resolved once
// and kept. A missing library or entry point is reported, never a crash.
class ZelgdbmLibrary : public GameDatabase
{
public:
    // `searchFolders` replaces the program's folder as the first place to
    // look (tests and tools); empty means the program's folder. `name` is the
    // library's base name.
    explicit ZelgdbmLibrary(QStringList searchFolders = {},
                            QString name = QStringLiteral("zelgdbm"));
    ~ZelgdbmLibrary() override;

    bool ensureAvailable(QString *reason) override;
    int write(const QString &path, const QByteArray &key, const QByteArray &value) override;
    int list(const QString &path, QList<QByteArray> *keys) override;

    // The file the library was loaded from ("" before loading).
    QString loadedFrom() const;

    // The process-wide binding the editor's windows use.
    static ZelgdbmLibrary &shared();

    // Paths at most this long fit the library's path buffer.
    static constexpr int kMaxPathBytes = 254;

private:
    // The header's declarations give the types their calling convention
    // (__stdcall on 32-bit Windows), so the calls match the library's.
    using WriteFn = decltype(&::WriteGDBM);
    using ListFn = decltype(&::ListGDBM);

    QByteArray nativePath(const QString &path) const;

    bool load(QString *reason);
    template <typename Fn> Fn resolve(const char *name, Fn &slot, QString *reason);

    QStringList mSearchFolders;
    QString mName;
    QLibrary mLibrary;
    bool mTried = false;
    bool mLoaded = false;
    QString mLoadError;
    WriteFn mWrite = nullptr;
    ListFn mList = nullptr;
};

} // namespace cw
