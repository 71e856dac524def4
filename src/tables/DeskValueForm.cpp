/*
 * Builds a fixed-size entry panel entirely in its constructor and later hands out what was typed
 * into it. The constructor lays the parts one over the other with the static add helpers, so the
 * order of creation is also the stacking order. Taps leave through one signal that carries the
 * button's tag; the owner then reads values() and takes the panel down itself, as nothing here
 * closes it. The owner can get the layer behind the panel and the panel's position from
 * addDimLayer and panelFrame.
 */
#include "tables/DeskValueForm.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "store/EDesk.h"

using platform::Button;
using platform::Label;
using platform::TextField;

// The title spans the panel's full width at the height of the buttons, so its text is centred on
// the panel itself. Cancel (33 to 103) and confirm (400 to 470) lie over its empty ends, which
// works because they are created after it.
const QRectF DeskValueForm::titleFrame(0, 35, 500, 40);
const QRectF DeskValueForm::confirmFrame(400, 35, 70, 40);
const QRectF DeskValueForm::cancelFrame(33, 35, 70, 40);
const QColor DeskValueForm::borderColor(255, 127, 0);

namespace {
constexpr qreal captionX = 40;
constexpr qreal fieldX = 155;
const QSizeF captionSize(150, 40);
const QSizeF fieldSize(300, 40);

struct Caption {
    const char* text;
    qreal y;
};

} // namespace

Label* DeskValueForm::addCaption(const QString& text, const QRectF& frame, Qt::Alignment alignment,
                                 QWidget* parent) {
    auto* label = new Label(text, parent);
    platform::View::setFrame(label, frame);
    label->setFont(platform::Fonts::named(QStringLiteral("Futura"), 22));
    label->setTextColor(Qt::black);
    label->setTextAlignment(alignment);
    return label;
}

Button* DeskValueForm::addFormButton(const QString& title, const QString& picture, const QRectF& frame,
                                     int tag, QWidget* parent) {
    auto* button = new Button(parent);
    platform::View::setFrame(button, frame);
    platform::View::setTag(button, tag);
    button->setBackgroundImage(picture);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 20));
    return button;
}

DeskValueForm::DeskValueForm(Kind kind, int tagOffset, const std::optional<EDesk>& desk,
                             const QString& deskCode, QWidget* parent)
    : View(QRectF(0, 0, panelWidth, panelHeight), parent), m_kind(kind), m_tagOffset(tagOffset) {
    setTag(this, tagOffset + panelTag);
    setBackgroundPattern(QStringLiteral("openDeskShowView.png"));
    const bool counts = kind == Kind::GuestCount;
    // The book-and-open form has no catcher over its panel.
    if (kind != Kind::BookAndOpen)
        addCatcher(this, bounds(this), tagOffset + catcherTag);

    const char* title = kind == Kind::Open ? "开台" : kind == Kind::BookAndOpen ? "预定开台" : "修改人数";
    addCaption(QString::fromUtf8(title), titleFrame, Qt::AlignHCenter, this);
    // These rows must stay in step with the table text and the fields placed below: 120 and 200
    // for a guest count, otherwise 100, 145, 195 and 240, where the guests and salesman fields sit
    // 2 lower, at 147 and 242.
    const QList<Caption> captions =
        counts ? QList<Caption>{{"台      号:", 120}, {"客人数量:", 200}}
               : QList<Caption>{
                     {"台      号:", 100}, {"客人数量:", 145}, {"服  务  员:", 195}, {"营  销  员:", 240}};
    for (const Caption& caption : captions)
        addCaption(QString::fromUtf8(caption.text), QRectF(QPointF(captionX, caption.y), captionSize),
                   Qt::AlignLeft, this);
    const qreal deskX = kind == Kind::BookAndOpen ? 188 : 180;
    addCaption(deskText(desk, deskCode), QRectF(QPointF(deskX, counts ? 120 : 100), fieldSize), Qt::AlignLeft,
               this);

    m_guests = addField(this, QRectF(QPointF(fieldX, counts ? 200 : 147), fieldSize), tagOffset + guestsTag);
    // A count is digits; the codes may hold letters and get the number pad only.
    m_guests->setNumberInput(TextField::NumberInput::Count);
    // A guest count leaves these two pointers null, which is why values() and resignFields() test
    // each field.
    if (!counts) {
        m_waiter = addField(this, QRectF(QPointF(fieldX, 195), fieldSize), tagOffset + waiterTag);
        m_salesman = addField(this, QRectF(QPointF(fieldX, 242), fieldSize), tagOffset + salesmanTag);
    }

    m_confirm = addFormButton(QStringLiteral("确定"), QStringLiteral("button1"), confirmFrame,
                              tagOffset + confirmTag, this);
    m_cancel = addFormButton(QStringLiteral("取消"), QStringLiteral("button2"), cancelFrame,
                             tagOffset + cancelTag, this);
    // The tag is read once and captured with its offset: at offset 10000 confirm reports 15001, so
    // a receiver must compare with the raised tag.
    for (Button* button : {m_confirm, m_cancel}) {
        const int tag = View::tag(button);
        connect(button, &Button::touchUpInside, this, [this, tag] { Q_EMIT buttonTapped(tag); });
    }
}

// The list has three entries in a fixed order for every kind, so a caller may index 0 to 2 without
// checking its size. Only the plain space character is removed: "1 2" becomes "12".
QStringList DeskValueForm::values() const {
    QStringList out;
    for (const TextField* field : {m_guests, m_waiter, m_salesman}) {
        QString text = field ? field->text() : QString();
        out.append(text.remove(QLatin1Char(' ')));
    }
    return out;
}

void DeskValueForm::resignFields() {
    for (TextField* field : {m_guests, m_waiter, m_salesman}) {
        if (field)
            field->clearFocus();
    }
}

bool DeskValueForm::allowChange(const platform::TextChange& change, const QString& before) {
    if (change.replacement == QLatin1String("\n"))
        return false;
    // With 19 characters standing an insertion passes, with 20 it is refused. A length above 0
    // means standing characters are being replaced or deleted, so a full field can still be
    // corrected.
    return change.length > 0 || before.size() < maxLength;
}

QString DeskValueForm::deskText(const std::optional<EDesk>& desk, const QString& deskCode) {
    if (!desk)
        return QStringLiteral("[%1]").arg(deskCode);
    // Both places are filled in one pass, so a "%2" inside a table's name stays plain text.
    return QStringLiteral("%1[%2]").arg(desk->name, desk->code);
}

// On a 1024 by 768 screen the panel starts at x = (1024 - 500) / 2 = 262 and y = 768 - 740 = 28.
// The height changes only the lower edge, never the top.
QRectF DeskValueForm::panelFrame(const QSizeF& screen, qreal height) {
    return QRectF((screen.width() - panelWidth) / 2, screen.height() - 740, panelWidth, height);
}

// The size is the parent's at this moment, so an owner whose bounds change has to resize or
// rebuild the layer. The catcher is added before show() so that it appears together with the
// layer.
platform::View* DeskValueForm::addDimLayer(QWidget* parent, int catcherTag) {
    auto* layer = new View(bounds(parent), parent);
    layer->setBackgroundColor(QColor(0, 0, 0, 128));
    addCatcher(layer, bounds(layer), catcherTag);
    layer->show();
    layer->raise();
    return layer;
}

// Qt stacks later siblings above earlier ones, so a catcher has to be added before the controls
// that should stay tappable beside it.
Button* DeskValueForm::addCatcher(QWidget* parent, const QRectF& frame, int tag) {
    auto* catcher = new Button(parent);
    setFrame(catcher, frame);
    setTag(catcher, tag);
    return catcher;
}

TextField* DeskValueForm::addField(QWidget* parent, const QRectF& frame, int tag) {
    auto* field = new TextField(parent);
    setFrame(field, frame);
    setTag(field, tag);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 2px solid %1; background: white; color: black; }")
            .arg(borderColor.name()));
    field->setFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 25));
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setNumberPad(true);
    field->setInputMethodHints(field->inputMethodHints() | Qt::ImhNoPredictiveText);
    field->setReturnKey(TextField::ReturnKey::Done);
    field->setReturnKeyNeedsText(true);
    field->setChangeVeto(allowChange);
    return field;
}
