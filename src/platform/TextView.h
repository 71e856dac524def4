#pragma once

#include "platform/TextChange.h"

#include <QPlainTextEdit>

namespace platform {

// A text area whose every edit can be refused by a veto, like TextField.
// Use setText for texts the program sets: they are not offered to the veto.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    void setChangeVeto(ChangeVeto veto) { m_veto = std::move(veto); }
    void setText(const QString& text);
    QString text() const { return toPlainText(); }
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    // Takes the keyboard, with the cursor after the text, so typing goes on
    // where the text ends; the window comes to the front for it.
    void takeFocus();
    // Gives the keyboard back to the window.
    void resignFocus();
    bool isEditing() const { return m_editing; }
    // Shown in light grey while the box is empty; never part of text().
    void setPlaceholder(const QString& placeholder);
    QString placeholder() const { return placeholderText(); }
    // On: a Return ends editing and is not inserted; the veto never sees it.
    void setReturnEndsEditing(bool ends) { m_returnEndsEditing = ends; }

Q_SIGNALS:
    // An edit that the veto let through.
    void textEdited(const QString& text);
    // The box took the keyboard from another view or none, or gave it to
    // one; the window going to the back and coming again is neither.
    void editingBegan();
    void editingEnded();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
    void beginEditing();

    ChangeVeto m_veto;
    QString m_accepted;
    bool m_programmatic = false;
    bool m_returnEndsEditing = false;
    bool m_editing = false;
};

} // namespace platform
