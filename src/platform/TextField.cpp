#include "platform/TextField.h"

#include "platform/Fonts.h"
#include "platform/View.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QValidator>

namespace platform {

// The line edit asks its validator about every edit before the edit takes
// effect, and undoes a refused edit of the user without a signal. It asks
// about the program's texts as well (and keeps them even when refused), so
// only edits made inside the user's own events reach the veto.
class TextField::VetoValidator : public QValidator {
public:
    explicit VetoValidator(TextField* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int&) const override {
        if (!m_field->m_userEdit || input == m_field->m_accepted)
            return Acceptable;
        if (!fitsNumberInput(input, m_field->m_numberInput))
            return Invalid;
        if (!m_field->m_veto)
            return Acceptable;
        const TextChange change = TextChange::between(m_field->m_accepted, input);
        return m_field->m_veto(change, m_field->m_accepted) ? Acceptable : Invalid;
    }

private:
    TextField* m_field;
};

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFont(Fonts::system(17));
    setValidator(new VetoValidator(this));
    // Only accepted edits and the program's own texts come here.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
}

void TextField::setSecureEntry(bool secure) {
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setNumberPad(bool numbers) {
    setInputMethodHints(numbers ? (inputMethodHints() | Qt::ImhDigitsOnly)
                                : (inputMethodHints() & ~Qt::ImhDigitsOnly));
}

void TextField::setNumberInput(NumberInput input) {
    m_numberInput = input;
    Qt::InputMethodHints hints = inputMethodHints() & ~(Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly);
    if (input == NumberInput::Count)
        hints |= Qt::ImhDigitsOnly;
    else if (input == NumberInput::Amount)
        hints |= Qt::ImhFormattedNumbersOnly;
    setInputMethodHints(hints);
}

bool TextField::fitsNumberInput(const QString& text, NumberInput input) {
    if (input == NumberInput::Any)
        return true;
    int points = 0;
    for (const QChar c : text) {
        // Only the ASCII digits: a count goes to the POS server as plain digits.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (input == NumberInput::Amount && c == QLatin1Char('.') && ++points == 1)
            continue;
        return false;
    }
    return true;
}

void TextField::setSearchField(bool search) {
    m_search = search;
    setClearButtonEnabled(search);
    setReturnKey(search ? ReturnKey::Search : ReturnKey::Default);
    if (!search) {
        delete m_magnifier;
        m_magnifier = nullptr;
        setStyleSheet(QString());
        return;
    }
    if (!m_magnifier) {
        // Drawn here: a search field needs no picture file.
        QPixmap glass(QSize(32, 32));
        glass.fill(Qt::transparent);
        QPainter p(&glass);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(5, 5, 15, 15));
        p.drawLine(QPointF(18, 18), QPointF(26, 26));
        p.end();
        m_magnifier = addAction(QIcon(glass), QLineEdit::LeadingPosition);
    }
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #b4b4b4; "
                                 "border-radius: 14px; padding: 0 4px; color: black; }"));
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The focus a window hands back when it comes to the front begins
    // nothing: the user has not moved into the field.
    if (!keepsEditing(event->reason()))
        beginEditing();
}

void TextField::mousePressEvent(QMouseEvent* event) {
    // A touch on a field that holds the focus without being edited (the
    // window gave it the focus) is where the user begins.
    if (hasFocus())
        beginEditing();
    QLineEdit::mousePressEvent(event);
}

void TextField::beginEditing() {
    if (m_editing)
        return;
    m_editing = true;
    Q_EMIT editingBegan();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!keepsEditing(event->reason()))
        m_editing = false;
}

bool TextField::keepsEditing(Qt::FocusReason reason) {
    // The window went to the back or a menu opened over it: the field is
    // still the one being edited, and gets the focus back with the window.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void TextField::setTextColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::Text, color);
}

void TextField::setBackgroundColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::Base, color);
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

bool TextField::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:          // its paste, cut, delete and undo run while it is open
    case QEvent::MouseButtonRelease: { // the middle button pastes the selection
        QScopedValueRollback user(m_userEdit, true);
        return QLineEdit::event(event);
    }
    default:
        return QLineEdit::event(event);
    }
}

} // namespace platform
