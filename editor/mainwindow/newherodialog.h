#pragma once

#include "herotype.h"

#include <QDialog>

#include <optional>

namespace cw
{

struct EditorState;

// "New Hero": choose the game of a new hero. Sets the state's dialogResult to
// "changed" on a choice and clears it otherwise.
class NewHeroDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewHeroDialog(EditorState &state, QWidget *parent = nullptr);

    // Runs the dialog; the chosen game, or nothing when cancelled.
    std::optional<HeroType> choose();

private:
    void pick(HeroType type);

    EditorState &mState;
    std::optional<HeroType> mChoice;
};

} // namespace cw
