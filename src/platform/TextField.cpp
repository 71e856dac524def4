#include "platform/TextField.h"

#include "platform/Fonts.h"

#include <QKeyEvent>

namespace platform {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFont(Fonts::system(17));
    // textChanged comes before textEdited, so the text before an edit is at hand there.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_before = m_current;
        m_current = text;
    });
    connect(this, &QLineEdit::textEdited, this, &TextField::edited);
}

void TextField::edited(const QString& text) {
    if (!m_veto)
        return;
    const QString before = m_before;
    const TextChange change = TextChange::between(before, text);
    if (m_veto(change, before))
        return;
    setText(before);
    setCursorPosition(qMin<int>(change.position + change.length, int(before.size())));
}

void TextField::setSecureEntry(bool secure) {
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setNumberPad(bool numbers) {
    setInputMethodHints(numbers ? (inputMethodHints() | Qt::ImhDigitsOnly)
                                : (inputMethodHints() & ~Qt::ImhDigitsOnly));
}

void TextField::setTextColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TextField::setBackgroundColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnterKeyType) {
        switch (m_returnKey) {
        case ReturnKey::Go:
            return Qt::EnterKeyGo;
        case ReturnKey::Done:
            return Qt::EnterKeyDone;
        case ReturnKey::Next:
            return Qt::EnterKeyNext;
        case ReturnKey::Search:
            return Qt::EnterKeySearch;
        case ReturnKey::Send:
            return Qt::EnterKeySend;
        case ReturnKey::Default:
            return Qt::EnterKeyReturn;
        }
    }
    return QLineEdit::inputMethodQuery(query);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_returnNeedsText && text().isEmpty())
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const TextChange change{start, int(selectedText().size()), QStringLiteral("\n")};
    if (m_veto && !m_veto(change, text()))
        return;
    Q_EMIT returnKeyPressed();
}

} // namespace platform
