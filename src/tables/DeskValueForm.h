#pragma once

#include "platform/TextChange.h"
#include "platform/View.h"

#include <QStringList>
#include <optional>

struct EDesk;
namespace platform {
class Button;
class Label;
class TextField;
} // namespace platform

// The panel of a form that collects a table operation's values: its title,
// the table it acts on, the guest count and, for an opening, the waiter and
// salesman codes, with a confirm and a cancel button. The table board's
// open, book-and-open and guest-count forms and the open-table form of an
// order send are all this panel, so they look and check alike; each owner
// keeps its own dimming layer and its own behaviour on rotation.
//
// Tags: the panel 3000, the clear catcher over it 2000, the fields 4001
// (guests), 4002 (waiter) and 4003 (salesman), confirm 5001 and cancel 5002,
// each raised by the form's tag offset (10000 book and open, 50000 guest count).
class DeskValueForm : public platform::View {
    Q_OBJECT
public:
    enum class Kind { Open, BookAndOpen, GuestCount };

    static constexpr qreal panelWidth = 500;
    static constexpr qreal panelHeight = 340;
    static constexpr int catcherTag = 2000;
    static constexpr int panelTag = 3000;
    static constexpr int guestsTag = 4001;
    static constexpr int waiterTag = 4002;
    static constexpr int salesmanTag = 4003;
    static constexpr int confirmTag = 5001;
    static constexpr int cancelTag = 5002;
    // Typing stops at this many characters.
    static constexpr int maxLength = 20;

    // The table line shows `desk`, or the bare code in brackets without a row.
    DeskValueForm(Kind kind, int tagOffset, const std::optional<EDesk>& desk, const QString& deskCode,
                  QWidget* parent);

    Kind kind() const { return m_kind; }
    int tagOffset() const { return m_tagOffset; }
    // Null where the kind has no such field.
    platform::TextField* guestsField() const { return m_guests; }
    platform::TextField* waiterField() const { return m_waiter; }
    platform::TextField* salesmanField() const { return m_salesman; }
    platform::Button* confirmButton() const { return m_confirm; }
    platform::Button* cancelButton() const { return m_cancel; }
    // Guests, waiter and salesman as they go out: every space removed, an
    // absent field empty.
    QStringList values() const;
    // Every field gives up the keyboard.
    void resignFields();

    // The form's fields' rule: a line break is refused (the Done key types
    // nothing); an insertion only while fewer than 20 characters stand;
    // replacing and deleting always work.
    static bool allowChange(const platform::TextChange& change, const QString& before);
    // "name[code]"; "[code]" when the table has no row.
    static QString deskText(const std::optional<EDesk>& desk, const QString& deskCode);
    // Where a form's panel of this height sits in a screen of that size:
    // centred across, its top 740 points above the screen's foot.
    static QRectF panelFrame(const QSizeF& screen, qreal height);
    // A layer over the whole parent, black at alpha 0.5, with a clear button
    // on it that takes the taps beside the panel.
    static platform::View* addDimLayer(QWidget* parent, int catcherTag);
    // A clear button without action that swallows the taps in `frame`.
    static platform::Button* addCatcher(QWidget* parent, const QRectF& frame, int tag);
    // A white value field with an orange border, in the forms' font.
    static platform::TextField* addField(QWidget* parent, const QRectF& frame, int tag);
    // A black caption in the forms' font.
    static platform::Label* addCaption(const QString& text, const QRectF& frame, Qt::Alignment alignment,
                                       QWidget* parent);
    // The confirm ("button1") or cancel ("button2") button of a form.
    static platform::Button* addFormButton(const QString& title, const QString& picture, const QRectF& frame,
                                           int tag, QWidget* parent);
    // Where a form's confirm and cancel buttons sit on its panel.
    static const QRectF confirmFrame;
    static const QRectF cancelFrame;
    static const QRectF titleFrame;
    static const QColor borderColor;

Q_SIGNALS:
    // Confirm or cancel, by its tag.
    void buttonTapped(int tag);

private:
    Kind m_kind;
    int m_tagOffset;
    platform::TextField* m_guests = nullptr;
    platform::TextField* m_waiter = nullptr;
    platform::TextField* m_salesman = nullptr;
    platform::Button* m_confirm = nullptr;
    platform::Button* m_cancel = nullptr;
};
