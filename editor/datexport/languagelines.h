#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace cw
{

// The lines "id, text" of the game's language file, Lang\English\strings.txt
// under the DAT folder (single-byte text), looked up the way Send to DAT and
// the batch send write them: a hero's "H_01, H", and a power's
// "P n_01, n" (P the typed prefix, or the hero key for the batch).
class LanguageLines
{
public:
    // Reads the file; a missing file gives no lines and no error. False with
    // the reason when it exists but cannot be read.
    bool load(const QString &datFolder, QString *error);
    void setContent(const QByteArray &content);

    int lineCount() const { return int(mLines.size()); }

    // The hero name H of the line "H_01, H" that gives `heroKey` (H trimmed
    // of spaces, spaces as "_"); the last such line.
    std::optional<QByteArray> heroName(const QByteArray &heroKey) const;

    // How a power key splits into its prefix and the power name, found by a
    // line "P n_01, n" whose prefix gives the key: trimmed P + " " + n (Send
    // to DAT) or, with P the hero key, its first characters + "_" + n (batch).
    struct PowerSplit {
        QByteArray keyPrefix; // the key's characters before the name
        QByteArray name;
        QByteArray linePrefix; // P as written in the line
    };
    std::optional<PowerSplit> splitPowerKey(const QByteArray &key, const QByteArray &heroKey) const;

    // The lines whose id is one of `ids`, in file order.
    QList<QByteArray> linesWithIds(const QList<QByteArray> &ids) const;

private:
    struct Line {
        QByteArray id;
        QByteArray text;
    };
    QList<Line> mLines;
    QHash<QByteArray, QByteArray> mHeroNames;            // hero key -> H
    QHash<QByteArray, QList<QByteArray>> mPowerPrefixes; // n -> the P of "P n_01, n"
};

} // namespace cw
