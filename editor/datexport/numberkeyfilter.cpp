/*
 * Event filter that runs each printable key press in a line edit through numberFilterAccepts and
 * swallows the characters it refuses.
 */
#include "numberkeyfilter.h"

#include "numberfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace cw
{

void NumberKeyFilter::install(QLineEdit *edit)
{
    // Parented to the edit, so the filter is deleted with it.
    edit->installEventFilter(new NumberKeyFilter(edit));
}

bool NumberKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Keys without text (arrows, Delete, shortcuts) and control keys pass.
    if (!edit || typed.isEmpty() || key->key() == Qt::Key_Backspace ||
        (key->modifiers() & Qt::ControlModifier) || typed.at(0).unicode() < 32)
        return false;
    // With a selection, its end serves as the caret.
    const int caret = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    // Returning true swallows the key.
    return !numberFilterAccepts(edit->text(), caret, typed.at(0));
}

} // namespace cw
