/*
 * Edits land in the text area first and are judged afterwards. Each textChanged runs the check,
 * which compares the new text with the last accepted one, asks the veto, and then either puts the
 * accepted text back or announces the edit. Texts set by the program take the same route, but a
 * flag makes the check pass over them. Focus and mouse events drive a separate editing state,
 * which begins once and lasts until a focus loss that TextField::keepsEditing does not excuse.
 */
#include "platform/TextView.h"

#include "platform/Fonts.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace platform {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(Fonts::system(17));
    connect(this, &QPlainTextEdit::textChanged, this, &TextView::changed);
}

void TextView::setText(const QString& text) {
    QScopedValueRollback guard(m_programmatic, true);
    // The accepted text moves along with the program's, so that the user's next edit is compared
    // with this text and not with an older one.
    m_accepted = text;
    setPlainText(text);
}

void TextView::changed() {
    if (m_programmatic)
        return;
    const QString now = toPlainText();
    // textChanged also comes when only formatting changed; such a call has nothing to judge.
    if (now == m_accepted)
        return;
    const TextChange change = TextChange::between(m_accepted, now);
    if (m_veto && !m_veto(change, m_accepted)) {
        // Worked out before setText, which resets the cursor. Position 3 and length 2 give 5, or 4
        // if the accepted text has only four characters.
        const int cursor = qMin<int>(change.position + change.length, int(m_accepted.size()));
        setText(m_accepted);
        QTextCursor c = textCursor();
        c.setPosition(cursor);
        setTextCursor(c);
        return;
    }
    m_accepted = now;
    Q_EMIT textEdited(now);
}

void TextView::takeFocus() {
    if (QWidget* top = window(); top && top->isVisible())
        top->activateWindow();
    setFocus(Qt::OtherFocusReason);
    moveCursor(QTextCursor::End);
}

void TextView::resignFocus() {
    clearFocus();
}

void TextView::setPlaceholder(const QString& placeholder) {
    setPlaceholderText(placeholder);
    View::setPaletteColor(this, QPalette::PlaceholderText, Qt::lightGray);
}

void TextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (!TextField::keepsEditing(event->reason()))
        beginEditing();
}

void TextView::mousePressEvent(QMouseEvent* event) {
    // As with a text field: a touch on a box that only holds the window's focus begins.
    if (hasFocus())
        beginEditing();
    QPlainTextEdit::mousePressEvent(event);
}

void TextView::beginEditing() {
    if (m_editing)
        return;
    // Set before the signal, so that a slot asking isEditing() gets the new state and a nested
    // call announces nothing twice.
    m_editing = true;
    Q_EMIT editingBegan();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // As with a text field, the window going to the back ends no editing.
    if (!m_editing || TextField::keepsEditing(event->reason()))
        return;
    m_editing = false;
    Q_EMIT editingEnded();
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (m_returnEndsEditing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        resignFocus();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::setTextColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::Text, color);
}

void TextView::setBackgroundColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::Base, color);
}

} // namespace platform
