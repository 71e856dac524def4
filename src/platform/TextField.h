#pragma once

#include "platform/TextChange.h"

#include <QLineEdit>

namespace platform {

// A one-line text field whose every typed, pasted or deleted change can be
// refused by a veto, with secure entry and a kind of return key. The return
// key is offered to the veto as the replacement "\n" first; only when the
// veto lets it through does returnKeyPressed follow. Only the user's edits
// (keys, input method, drops, the context menu, a middle-button paste) are
// offered to the veto; texts the program sets or changes (setText, clear,
// insert, paste() called by code) are not.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class ReturnKey { Default, Go, Done, Next, Search, Send };
    // What the user may leave in a field that holds a count or an amount.
    // Any refuses nothing; Count keeps digits only; Amount digits with at
    // most one ".".
    enum class NumberInput { Any, Count, Amount };

    explicit TextField(QWidget* parent = nullptr);

    void setChangeVeto(ChangeVeto veto) { m_veto = std::move(veto); }
    void setSecureEntry(bool secure);
    bool isSecureEntry() const { return echoMode() == QLineEdit::Password; }
    void setReturnKey(ReturnKey key) { m_returnKey = key; }
    ReturnKey returnKey() const { return m_returnKey; }
    // The return key does nothing while the field is empty.
    void setReturnKeyNeedsText(bool needs) { m_returnNeedsText = needs; }
    // Digits only on an on-screen keyboard: a hint, nothing is refused.
    void setNumberPad(bool numbers);
    // Refuses every edit of the user that would leave the field holding
    // anything but a count or an amount (a desktop keyboard or a paste can
    // type what a number pad cannot), before the veto is asked. It sets the
    // matching keyboard hint too.
    void setNumberInput(NumberInput input);
    NumberInput numberInput() const { return m_numberInput; }
    // Whether the text is a count or an amount as far as typed (empty and
    // "12." are).
    static bool fitsNumberInput(const QString& text, NumberInput input);
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    // A search field: a rounded white field with a magnifier in front, a
    // grey placeholder, a clear button and the Search return key. The
    // field's owner lists what the text finds (textChanged) and may start
    // afresh when editing begins (editingBegan).
    void setSearchField(bool search);
    bool isSearchField() const { return m_search; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool isEditing() const { return m_editing; }
    // Whether a focus loss of this reason leaves the editing going on.
    static bool keepsEditing(Qt::FocusReason reason);

Q_SIGNALS:
    void returnKeyPressed();
    // The user began editing: the field took the keyboard focus from
    // another view or none. Focus that comes back with the window (it was
    // behind another one) or after a menu continues the same editing and is
    // not told again.
    void editingBegan();

protected:
    // Marks the events of the user's own edits.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void beginEditing();

    class VetoValidator;
    friend class VetoValidator;

    ChangeVeto m_veto;
    ReturnKey m_returnKey = ReturnKey::Default;
    NumberInput m_numberInput = NumberInput::Any;
    bool m_returnNeedsText = false;
    bool m_search = false;
    QAction* m_magnifier = nullptr;
    // The text as it stands after the last change that was let through.
    QString m_accepted;
    // Inside one of the user's own events (see event()).
    bool m_userEdit = false;
    bool m_editing = false;
};

} // namespace platform
