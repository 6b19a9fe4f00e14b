#pragma once

#include "powerkindspec.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;

namespace cw
{

class DesktopServices;
class KindEditorLogic;
class PowerListHost;
class WidgetPowerView;
struct EditorState;

// The one power editor window: its controls are built from the kind's
// description (or the unified editor's), its behaviour is the kind's logic.
class PowerEditorDialog : public QDialog
{
    Q_OBJECT
public:
    PowerEditorDialog(EditorKind kind, EditorState &state, DesktopServices &desktop,
                      PowerListHost &host, QWidget *parent = nullptr);
    ~PowerEditorDialog() override;

    // Fills the controls from the working power. Returns false when the dialog
    // is not to be shown (the unified editor for a kind it has no layout for).
    bool load();

    KindEditorLogic &logic() { return *mLogic; }

    void done(int result) override;

private:
    struct ListRow {
        QWidget *label; // the list's label (and its alternate label)
        QComboBox *list;
    };
    struct CheckItem {
        QWidget *widget;
        bool heading;
    };

    void buildControls(const PowerKindSpec &kindSpec);
    void reflow();

    QGridLayout *mLists = nullptr;
    QGridLayout *mChecks = nullptr;
    std::vector<ListRow> mListRows;
    std::vector<CheckItem> mCheckItems;

    std::unique_ptr<WidgetPowerView> mView;
    std::unique_ptr<KindEditorLogic> mLogic;
    EditorState &mState;
    EditorKind mKind;
};

} // namespace cw
