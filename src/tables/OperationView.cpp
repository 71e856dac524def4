// The table-operations panel: building its views, the menu, the forms and
// their layout. The pick layer, the confirm checks and the answers are in
// OperationViewWork.cpp.
#include "tables/OperationView.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBInquireChooseFees.h"
#include "tables/OperationForms.h"
#include "tables/OperationSource.h"

#include <QPainterPath>

using platform::Button;
using platform::Label;
using platform::TableView;
using platform::TextField;

namespace {
// The grey that shows under the menu.
const QColor underPageColor(0x8f, 0x93, 0x99);
const QColor fieldBorderColor(Qt::lightGray);
const QString buttonPicture = QStringLiteral("bsckandokimage.png");

// A button draws no corners itself: the mask cuts them, again at every size.
void roundCorners(QWidget* button) {
    // The mask is in the button's own coordinates, hence rect() and not the frame. It must follow
    // a resize, since an old mask would cut off the part of the button that has grown.
    QPainterPath path;
    path.addRoundedRect(QRectF(button->rect()), 8, 8);
    button->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void frameRounded(QWidget* button, const QRectF& frame) {
    platform::View::setFrame(button, frame);
    roundCorners(button);
}

// Shared look of the menu, pick, back and confirm buttons. They start hidden, and the layout
// methods show those the current mode needs. The parent owns the button.
Button* panelButton(QWidget* parent, int tag, qreal fontSize) {
    auto* button = new Button(parent);
    platform::View::setTag(button, tag);
    button->setTitleFont(platform::Fonts::named(QStringLiteral("Futura"), fontSize));
    button->setTitleColor(QColor::fromRgbF(0.2, 0.2, 0.2));
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(buttonPicture);
    button->hide();
    return button;
}

Label* blackLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setFont(platform::Fonts::named(QStringLiteral("Futura"), 25));
    label->setTextColor(Qt::black);
    label->setTextAlignment(alignment);
    label->hide();
    return label;
}
} // namespace

// Only the colour is set here. The child views do not exist until
// initalizeViewsWithInterfaceOrientation runs, and a layout call before that returns early.
OperationView::OperationView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundColor(underPageColor);
}

Button* OperationView::menuButton(int tag) const {
    // value() gives null for an index outside the list, so this may be asked before the buttons
    // are built or with a foreign tag. Tag 1013 is index 13.
    return m_menuButtons.value(tag - firstOperation);
}

void OperationView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;

    // Buttons are appended in mode order because menuButton finds them by position. Building a
    // second time would append another fourteen, so this runs once per panel.
    for (int i = 0; i < OperationForms::count; ++i) {
        const OperationForm& form = OperationForms::form(firstOperation + i);
        Button* button = panelButton(this, form.mode, 29);
        button->setTitle(QString::fromUtf8(form.menuTitle));
        connect(button, &Button::touchUpInside, this, [this, button] { rootClick(button); });
        m_menuButtons.append(button);
    }

    m_ttooppview = new View(this);
    m_ttooppimageview = new platform::ImageView(m_ttooppview);
    m_ttooppimageview->setImageNamed(QStringLiteral("pagesettingtopimage.png"));
    m_closeFullButton = new Button(m_ttooppview);
    m_cImageView = new platform::ImageView(m_closeFullButton);
    m_cImageView->setImageNamed(QStringLiteral("pagesettingclose.png"));
    // The picture and the caption lie on top of the close button; without this they would take the
    // touches meant for it.
    m_cImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cLabel = new Label(QStringLiteral("关闭"), m_closeFullButton);
    m_cLabel->setFont(platform::Fonts::system(15));
    m_cLabel->setTextColor(Qt::white);
    m_cLabel->setTextAlignment(Qt::AlignHCenter);
    m_cLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_closeFullButton, &Button::touchUpInside, this, &OperationView::backView);

    m_showLabel = blackLabel(this, Qt::AlignHCenter);
    for (int n = 0; n < 4; ++n)
        m_labels[n] = blackLabel(this, Qt::AlignLeft);
    for (int n = 0; n < 4; ++n) {
        auto* field = new TextField(this);
        // Tags count from 101 while the array counts from 0, so field 1 is m_textFields[0].
        setTag(field, firstFieldTag + n);
        field->setStyleSheet(
            QStringLiteral("QLineEdit { border: 2px solid %1; background: white; color: black; }")
                .arg(fieldBorderColor.name()));
        field->setFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 25));
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setInputMethodHints(field->inputMethodHints() | Qt::ImhNoPredictiveText);
        field->setReturnKey(TextField::ReturnKey::Done);
        field->setReturnKeyNeedsText(true);
        // Done only puts the keyboard away; the form is sent by the confirm button alone.
        connect(field, &TextField::returnKeyPressed, field, [field] { field->clearFocus(); });
        field->hide();
        m_textFields[n] = field;
    }
    for (int n = 0; n < 4; ++n) {
        // The tags run from 110 to 113 in array order, which is what pickButton relies on when it
        // subtracts 110.
        Button* button = panelButton(this, pickItemTag + n, 25);
        connect(button, &Button::touchUpInside, this, [this, button] { selectClick(button); });
        m_pickButtons[n] = button;
    }
    m_backButton = panelButton(this, backTag, 25);
    m_backButton->setTitle(QStringLiteral("  返  回  "));
    connect(m_backButton, &Button::touchUpInside, this, [this] { okOrBackClick(m_backButton); });
    m_okButton = panelButton(this, okTag, 25);
    m_okButton->setTitle(QStringLiteral("  确  定  "));
    connect(m_okButton, &Button::touchUpInside, this, [this] { okOrBackClick(m_okButton); });

    m_showBillTableView = new TableView(this);
    m_showBillTableView->setBackgroundColor(Qt::white);
    m_showBillTableView->setAllowsSelection(false);
    // Both lists use this object as data source and delegate, and the callbacks tell them apart by
    // the table pointer they receive.
    m_showBillTableView->setDataSource(this);
    m_showBillTableView->setDelegate(this);
    m_showBillTableView->hide();
    // The list's grey outline lies over its rows and lets touches through.
    m_showBillBorder = new View(this);
    m_showBillBorder->setBorder(2, fieldBorderColor);
    setTouchable(m_showBillBorder, false);
    m_showBillBorder->hide();

    m_selectbackView = new View(this);
    m_selectbackView->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.7));
    // This button fills the whole layer and is made before the white panel, so it lies beneath it:
    // a touch beside the panel closes the list, while one on the panel does not reach the button.
    m_selectbackButton = new Button(m_selectbackView);
    m_selectbackButton->setBackgroundColor(Qt::transparent);
    connect(m_selectbackButton, &Button::touchDown, this, &OperationView::selectBackClick);
    m_selectshowView = new View(m_selectbackView);
    m_selectshowView->setBackgroundColor(Qt::white);
    m_searchBar = new View(m_selectshowView);
    m_searchBar->setBackgroundColor(QColor::fromRgbF(0.85, 0.87, 0.9));
    m_selectfeesSearch = new TextField(m_searchBar);
    m_selectfeesSearch->setSearchField(true);
    m_selectfeesSearch->setPlaceholderText(QStringLiteral("请输入菜品助记码或名称"));
    // Each change of text searches again, except while selectClick empties the field itself.
    connect(m_selectfeesSearch, &TextField::textChanged, this, [this](const QString& text) {
        if (!m_clearingSearch)
            searchBarTextDidChange(text);
    });
    m_selectFeesTableView = new TableView(m_selectshowView);
    m_selectFeesTableView->setBackgroundColor(Qt::white);
    // A dish list may hold thousands of rows: only those near the view are made.
    m_selectFeesTableView->setMakesRowsInViewOnly(true);
    m_selectFeesTableView->setDataSource(this);
    m_selectFeesTableView->setDelegate(this);
    m_selectbackView->hide();

    // The mode has to be set before the layout call, which chooses between menu and form by it.
    m_mode = menuMode;
    reSetFrameWithInterfaceOrientation(orientation);
}

void OperationView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    // The header view stands for all the others: while it is null nothing has been built, and the
    // calls below would work on null pointers.
    if (!m_ttooppview)
        return;
    const QRectF area = bounds(this);
    // The pick layer has the same place in the menu and in every form.
    platform::Animator::finish(m_selectshowView);
    setFrame(m_selectbackView, area);
    setFrame(m_selectbackButton, area);
    // The panel is parked just beyond the right edge: in an area 1024 wide it covers 1024 to 1392.
    // A slide still running was ended above so that it cannot move the panel away from here.
    setFrame(m_selectshowView, QRectF(area.width(), 0, sideWidth, area.height()));
    setFrame(m_searchBar, QRectF(10, 10, sideWidth - 20, 80));
    // The field keeps a search bar's own height, centred in the bar's strip.
    setFrame(m_selectfeesSearch, QRectF(8, 18, sideWidth - 36, 44));
    // Starting at 80 with a height 90 less than the area leaves a margin of 10 at the bottom.
    setFrame(m_selectFeesTableView, QRectF(10, 80, sideWidth - 20, area.height() - 90));
    // A new layout also closes an open pick list, so after a rotation it has to be opened again.
    m_selectbackView->hide();

    // layoutMenu shows all menu buttons, so the one for the member query can be hidden only after
    // it has run.
    if (m_mode == menuMode)
        layoutMenu(area);
    else
        layoutForm(area);
    // The member query is not among the operations the menu offers.
    if (Button* member = menuButton(lastOperation))
        member->hide();
}

void OperationView::layoutMenu(const QRectF& area) {
    setBackgroundColor(underPageColor);
    const bool portrait = platform::Device::isPortrait(m_interfaceOrientation);
    for (int i = 0; i < m_menuButtons.size(); ++i) {
        // The remainder gives the column and the integer quotient the row. Button 4 stands in
        // portrait in column 1 of row 1, at 280, 270, and in landscape in column 0 of row 1, at
        // 60, 250.
        const QRectF frame = portrait ? QRectF(60 + (i % 3) * 220, 90 + (i / 3) * 180, 200, 150)
                                      : QRectF(60 + (i % 4) * 235, 90 + (i / 4) * 160, 200, 140);
        frameRounded(m_menuButtons.at(i), frame);
        m_menuButtons.at(i)->show();
    }
    setFrame(m_ttooppview, QRectF(0, 0, area.width(), 54));
    // One point higher and taller than the header, so the picture still ends at its lower edge: -1
    // + 55 = 54.
    setFrame(m_ttooppimageview, QRectF(0, -1, area.width(), 55));
    setFrame(m_closeFullButton, QRectF(area.width() - 61, 3, 56, 54));
    setFrame(m_cImageView, QRectF(12, 0, 32, 32));
    setFrame(m_cLabel, QRectF(0, 27, 56, 20));
    m_ttooppview->show();
    m_ttooppview->raise();

    // Coming back from a form, its views are still visible and would lie among the menu buttons.
    m_showLabel->hide();
    for (int n = 0; n < 4; ++n) {
        m_labels[n]->hide();
        m_textFields[n]->hide();
        m_pickButtons[n]->hide();
    }
    m_backButton->hide();
    m_okButton->hide();
    m_showBillTableView->hide();
    m_showBillBorder->hide();
}

void OperationView::layoutForm(const QRectF& area) {
    setBackgroundColor(Qt::white);
    const OperationForm& form = OperationForms::form(m_mode);
    const bool portrait = platform::Device::isPortrait(m_interfaceOrientation);
    m_ttooppview->hide();
    for (Button* button : m_menuButtons)
        button->hide();
    // Forms use one to four fields, so all are hidden first and the loop below shows those in use;
    // otherwise leftovers of the previous form would remain.
    for (int n = 0; n < 4; ++n) {
        m_labels[n]->hide();
        m_textFields[n]->hide();
        m_pickButtons[n]->hide();
    }

    const bool answers = form.answers;
    m_showBillTableView->setVisible(answers);
    m_showBillBorder->setVisible(answers);
    // The list begins below the buttons of the answer forms, which end at 225 in portrait and at
    // 150 in landscape.
    const QRectF listFrame = portrait ? QRectF(10, 250, 750, 745) : QRectF(12, 170, 1000, 570);
    setFrame(m_showBillTableView, listFrame);
    setFrame(m_showBillBorder, listFrame);
    // The outline must be above the list to be seen. The pick layer is hidden at this point and is
    // raised again when it opens.
    m_showBillBorder->raise();

    setFrame(m_showLabel, QRectF(0, 20, area.width(), 50));
    m_showLabel->setText(QString::fromUtf8(form.title));
    m_showLabel->show();

    // Fields are numbered from 1 here, as OperationForms expects, while the arrays are indexed
    // from 0.
    for (int n = 1; n <= 4; ++n) {
        const OperationForm::Field& entry = form.fields[n - 1];
        if (entry.kind == OperationForm::Kind::None)
            continue;
        const FieldFrames frames = OperationForms::frames(m_mode, n, portrait);
        Label* caption = m_labels[n - 1];
        caption->setText(QString::fromUtf8(entry.caption));
        setFrame(caption, frames.caption);
        caption->show();

        TextField* field = m_textFields[n - 1];
        // Typed text is lost on each layout, including the one after a rotation.
        field->clear();
        setFrame(field, frames.field);
        OperationForms::setKeyboard(field, entry.kind);
        // A picked field cannot be typed into, but setText still fills it from the list. Passing
        // true for the other kinds matters too, because an earlier form may have disabled the same
        // field.
        field->setEnabled(entry.kind != OperationForm::Kind::Picked);
        field->show();

        // Zero means that no pick button stands beside this field, so the one hidden above stays
        // hidden.
        const int pickTag = OperationForms::pickTag(m_mode, n);
        if (pickTag) {
            Button* pick = pickButton(pickTag);
            pick->setTitle(QString::fromUtf8(entry.pickTitle));
            frameRounded(pick, frames.pick);
            pick->show();
        }
    }
    // A form starts without the values picked for it before.
    if (m_mode == 1007)
        m_typeCode = QString();
    if (m_mode == 1008)
        m_feesCode = QString();
    // The dish and the reason are judged by their codes when the form is confirmed, not by the
    // visible text. A code left from an earlier return would therefore pass although the field is
    // empty. The unit is a default until a picked dish brings its own.
    if (m_mode == 1009) {
        m_feesCode = QString();
        m_feesWhy = QString();
        m_feesUnit = QStringLiteral("例");
    }

    const auto [back, ok] = OperationForms::buttonFrames(m_mode, portrait);
    frameRounded(m_backButton, back);
    frameRounded(m_okButton, ok);
    m_backButton->show();
    m_okButton->show();
    // Field 1 is a typed kind in all fourteen forms, so it is enabled and can take the focus.
    m_textFields[0]->setFocus();
}

void OperationView::rootClick(Button* button) {
    // The button's tag becomes the mode, and everything after this reads it, so it is set first
    // and the layout comes last.
    m_mode = tag(button);
    if (OperationForms::form(m_mode).answers) {
        // The bill lines are shared with the table board's bill view.
        DBInquireChooseFees::clear();
        // The rows are counted and drawn from this array, not from the store. It is read again
        // before the reload, or the lines of the previous query would still show.
        m_showBillArray = DBInquireChooseFees::findAll();
        m_showBillTableView->reloadData();
    }
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

void OperationView::backView() {
    // The panel does not remove itself; without a source the button has no effect.
    if (m_operationSource)
        m_operationSource->closeOperation();
}
