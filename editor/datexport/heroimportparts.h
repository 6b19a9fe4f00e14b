#pragma once

// The steps of the import (heroimport.cpp) and what they share.

#include "gamedatareader.h"
#include "heroimport.h"

#include <QHash>

#include <optional>

namespace cw
{

class LanguageLines;
struct DatLayout;

// Fetches values of one file once each.
class ValueCache
{
public:
    ValueCache(GameDataReader &reader, QString path) : mReader(reader), mPath(std::move(path)) {}

    std::optional<QByteArray> get(const QByteArray &key, int *code = nullptr)
    {
        auto found = mValues.constFind(key);
        if (found == mValues.cend()) {
            QByteArray value;
            const int result = mReader.value(mPath, key, &value);
            if (result != 0 && result != GameDataReader::kNotFound)
                mLastError = result;
            found = mValues.insert(key, result == 0 ? std::optional(value) : std::nullopt);
        }
        if (code)
            *code = mLastError;
        return *found;
    }

    // Fetches the keys not fetched yet with one open of the file.
    void prefetch(const QList<QByteArray> &keys)
    {
        QList<QByteArray> wanted;
        for (const QByteArray &key : keys) {
            if (!mValues.contains(key) && !wanted.contains(key))
                wanted << key;
        }
        QList<std::optional<QByteArray>> values;
        if (wanted.isEmpty() || mReader.values(mPath, wanted, &values) != 0)
            return; // fetched one by one later, with their codes
        for (qsizetype i = 0; i < wanted.size(); ++i)
            mValues.insert(wanted.at(i), values.at(i));
    }

    int lastError() const { return mLastError; }

private:
    GameDataReader &mReader;
    QString mPath;
    QHash<QByteArray, std::optional<QByteArray>> mValues;
    int mLastError = 0;
};

// Copies the hero fields of `layout` from the read-back `source` into `hero`.
void mergeFields(HeroRecord &hero, const DatLayout &layout, const QByteArray &source);

// Lists the text fields read as the shortest text that fits.
void noteUncertain(HeroImport &in, const char *what, const QStringList &fields);

// The power slots from the power records the keys name: each record's
// fields, the name without its prefix, level 1.
void importPowers(HeroImport &in, ValueCache &powers, const LanguageLines &lines,
                  const QStringList &hints);
// Mesh, skin, material and weight, and the template class and overrides.
void importObject(HeroImport &in, GameDataReader &reader, const QString &datFolder);
// Whether the portrait record is there, and whether its path is the mesh's.
void importPortrait(HeroImport &in, GameDataReader &reader, const QString &datFolder);
// The hero's name and the send's hero name from the language lines, and the lines.
void importNameAndLines(HeroImport &in, const LanguageLines &lines);

} // namespace cw
