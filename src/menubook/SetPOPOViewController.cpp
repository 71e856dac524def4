/*
 * Builds a small password form and passes what was typed to its source. The return key, caught in
 * the field's change check, and the button both end in setClick, which trims the text and hands it
 * over. Nothing is checked or stored here, and while no source is set a submit does nothing.
 */
#include "menubook/SetPOPOViewController.h"

#include "menubook/SetPOPOSource.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"

using platform::Button;
using platform::Fonts;
using platform::TextField;
using platform::View;

SetPOPOViewController::SetPOPOViewController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent) {
    if (BaseHelper::getShowMode()) {
        m_title = QStringLiteral("演示模式");
    } else {
        // The address may be absent, so it is tested before use and a fixed text takes its place
        // in the title.
        const auto address = BaseHelper::getLocalWiFiIPAddress();
        m_title = QStringLiteral("本机: %1").arg(address ? *address : QStringLiteral("未连接到网络"));
    }
    setBackgroundColor(Qt::white);

    m_passwordTextField = new TextField(this);
    // Field and button share out contentSize: 15 + 180 + 15 makes the width of 210, and the field
    // ends at 100 where the button starts, which ends at 150. Change these numbers together.
    View::setFrame(m_passwordTextField, QRectF(15, 60, 180, 40));
    m_passwordTextField->setPlaceholderText(QStringLiteral("管理员口令"));
    m_passwordTextField->setBackgroundColor(Qt::white);
    m_passwordTextField->setTextColor(Qt::black);
    m_passwordTextField->setFont(Fonts::system(23));
    m_passwordTextField->setStyleSheet("QLineEdit { border: 1px solid #000000; background: #ffffff; }");
    m_passwordTextField->setNumberPad(true);
    m_passwordTextField->setReturnKeyNeedsText(true);
    m_passwordTextField->setSecureEntry(true);
    m_passwordTextField->setReturnKey(TextField::ReturnKey::Go);
    m_passwordTextField->setClearButtonEnabled(true);
    // A false answer refuses the change, so the typing limit and the submit on return both hang on
    // this hook.
    m_passwordTextField->setChangeVeto([this](const platform::TextChange& change, const QString& before) {
        return textFieldShouldChange(change, before);
    });
    m_passwordTextField->setFocus();

    m_setButton = new Button(this, Button::Style::RoundedRect);
    View::setFrame(m_setButton, QRectF(15, 100, 180, 50));
    m_setButton->setTitle(QStringLiteral("登 录"));
    m_setButton->setTitleFont(Fonts::boldSystem(24));
    m_setButton->setTitleColor(Qt::black);
    m_setButton->setBackgroundColor(Qt::white);
    connect(m_setButton, &Button::touchUpInside, this, &SetPOPOViewController::setClick);
}

bool SetPOPOViewController::textFieldShouldChange(const platform::TextChange& change, const QString& before) {
    if (change.replacement == QLatin1String("\n")) {
        setClick();
        return false;
    }
    // Only the length before the change counts: with 5 characters one more may be typed, making 6,
    // and then insertions stop. A change that replaces or deletes existing characters has a length
    // above 0 and still passes, so a full field can be corrected.
    return before.size() <= 5 || change.length > 0;
}

QString SetPOPOViewController::trimmedPassword(const QString& text) {
    QString password = text;
    // The limit is worked out again from the shrinking text. Two blanks on each side of "12" give
    // size 6 and limit 4; after two passes the size is 2 and the limit 2, so the loop ends with
    // "12".
    for (int pass = 0; pass < password.size() / 2 + 1; ++pass) {
        if (password.startsWith(' '))
            password.remove(0, 1);
        if (password.endsWith(' '))
            password.chop(1);
    }
    return password.remove('\n');
}

void SetPOPOViewController::setClick() {
    if (m_setPOPOSource)
        m_setPOPOSource->setPassWordPOPO(trimmedPassword(m_passwordTextField->text()));
}
