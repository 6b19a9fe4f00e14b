#pragma once

// The fixture of the tests that send heroes from a folder into a DAT folder:
// a temporary place with "Data" and "Heroes" in it and the built library.

#include "zelgdbmlibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace cw::testing
{

class DatFolderTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(mTemp.isValid());
        mDat = mTemp.filePath(QStringLiteral("Data"));
        mHeroes = mTemp.filePath(QStringLiteral("Heroes"));
        QDir().mkpath(mHeroes);
    }

    QString dat(const char *name) const { return QDir(mDat).filePath(QLatin1String(name)); }

    QTemporaryDir mTemp;
    QString mDat;
    QString mHeroes;
    ZelgdbmLibrary mLibrary{QStringList{QStringLiteral(ZELGDBM_DIR)}};
};

} // namespace cw::testing
