#pragma once

#include "powerlisthost.h"
#include "powerview.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace cw
{

// A power editor window without a screen: remembers what the logic put in it.
class MemoryPowerView : public PowerView
{
public:
    QString mCaption;
    QHash<QString, QString> mTexts;
    QHash<QString, QStringList> mItems;
    // A list with no entry here reads as -1 (nothing selected).
    QHash<QString, int> mSelected;
    QSet<QString> mChecked;
    // The set holds hidden controls rather than shown ones, so a control the logic never touched
    // counts as shown.
    QSet<QString> mHidden;
    QHash<QString, QString> mPictures;
    QStringList mMessages;
    QString mFocus;
    bool mClosed = false;

    QString caption() const override { return mCaption; }
    void setCaption(const QString &caption) override { mCaption = caption; }
    QString text(const QString &c) const override { return mTexts.value(c); }
    void setText(const QString &c, const QString &t) override { mTexts[c] = t; }
    QStringList items(const QString &l) const override { return mItems.value(l); }
    void setItems(const QString &l, const QStringList &items) override
    {
        mItems[l] = items;
        // Loading new items drops the selection to -1, so a list the logic refills shows no choice
        // until it selects one.
        mSelected[l] = -1;
    }
    int selected(const QString &l) const override { return mSelected.value(l, -1); }
    void select(const QString &l, int position) override
    {
        // Positions outside -1 to size-1 are ignored and keep the old selection; -1 itself clears
        // it. For example, select(l, 5) on a 3-entry list changes nothing.
        if (position >= -1 && position < mItems.value(l).size())
            mSelected[l] = position;
    }
    bool isChecked(const QString &b) const override { return mChecked.contains(b); }
    void setChecked(const QString &b, bool on) override
    {
        if (on)
            mChecked.insert(b);
        else
            mChecked.remove(b);
    }
    bool isShown(const QString &c) const override { return !mHidden.contains(c); }
    void setShown(const QString &c, bool shown) override
    {
        if (shown)
            mHidden.remove(c);
        else
            mHidden.insert(c);
    }
    // Only the name of the source copied into picture p is kept, so tests can compare it as text.
    void copyPicture(const QString &p, const QString &source) override { mPictures[p] = source; }
    void focus(const QString &c) override { mFocus = c; }
    void showStopMessage(const QString &text) override { mMessages << text; }
    void close() override { mClosed = true; }

    // A choice by entry text, as a user would make it; -1 when missing.
    int selectText(const QString &list, const QString &text)
    {
        // The match is on the whole entry text and takes the first equal entry; a missing text
        // leaves the current selection untouched.
        const int position = mItems.value(list).indexOf(text);
        if (position >= 0)
            mSelected[list] = position;
        return position;
    }
};

// The main window's power list, as a plain list.
class FakeListHost : public PowerListHost
{
public:
    QString mHeroType = QStringLiteral("FFv3R");
    QStringList mTexts;
    QStringList mIcons;
    // -1 means nothing is selected, which is the state of an empty list.
    int mSelected = -1;
    int mButtonUpdates = 0;
    // Comparing these counts with the list length shows whether appendPower ran before or after
    // each button update.
    QList<int> mCountsAtUpdate; // list length at each updatePowerButtons

    QString heroTypeText() const override { return mHeroType; }
    int powerCount() const override { return static_cast<int>(mTexts.size()); }
    int selectedPower() const override { return mSelected; }
    QString powerText(int p) const override { return mTexts.value(p); }
    void appendPower(const QString &text, const QString &icon) override
    {
        mTexts << text;
        mIcons << icon;
        // An appended power becomes the selected one, at index size - 1.
        mSelected = static_cast<int>(mTexts.size()) - 1;
    }
    // p must be an existing position; these setters do not grow the lists.
    void setPowerText(int p, const QString &text) override { mTexts[p] = text; }
    void setPowerIcon(int p, const QString &icon) override { mIcons[p] = icon; }
    void updatePowerButtons() override
    {
        ++mButtonUpdates;
        mCountsAtUpdate << powerCount();
    }
};

} // namespace cw
