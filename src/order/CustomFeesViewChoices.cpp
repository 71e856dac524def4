// The choice panels of the customisation screen: cooking methods with their
// make fees, serving mode, tastes and requests, the custom-method and search
// boxes, and what they make of the line: synopsis, remark, make fee, codes.
#include "order/CustomCell.h"
#include "order/CustomFeesView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBServingMode.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"

#include <QHash>
#include <QSet>

using platform::Button;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::TextView;
using platform::View;

namespace {
// Stands for "nothing typed" in the custom-method box: showSynopsisText leaves it out of the
// remark and tempMakeText strips it from what is saved.
const QString kCustomPlaceholder = QStringLiteral("自定义做法");
const QString kFindPlaceholder = QStringLiteral("搜索");
// The method list and its back button sit 50 lower than those of the other two panels (130 against
// 80, 83 against 33). openList picks the button frame by tag.
const QRectF kZuofaListFrame(25, 130, 484, 188);
const QRectF kZuofaBackFrame(222, 83, 71, 46);
const QRectF kKouweiListFrame(25, 80, 484, 231);
const QRectF kYaoqiuListFrame(25, 80, 484, 238);
const QRectF kSideBackFrame(222, 33, 71, 46);

CustomFeesView::ChoiceItem manufactureItem(const EManufacture& row) {
    return {row.code, row.manufacture, row.makeFee, row.relateQtyFlg, 0};
}

// Turns the live flags into the committed state, chosenCodes and chosenNames. Taps change flags
// only, so until this runs the category rows and the method, taste and request parts of the
// synopsis keep showing the previous choice.
void rebuildNames(CustomFeesView::ChoiceCategory& category) {
    QStringList names;
    category.chosenCodes.clear();
    for (const CustomFeesView::ChoiceItem& item : category.items) {
        if (item.flag == 1) {
            names << item.name;
            category.chosenCodes << item.code;
        }
    }
    category.chosenNames = names.join(QLatin1Char(','));
}

// The chosen flags of a category from a stored code list; the names follow.
void loadCategories(QList<CustomFeesView::ChoiceCategory>& categories, const QString& codes) {
    // Whole codes are compared, not substrings: "1,12" marks items 1 and 12 but leaves 2 alone.
    // Parts are not trimmed, so the stored list must have no spaces around its commas.
    const QStringList parts = codes.split(QLatin1Char(','));
    for (CustomFeesView::ChoiceCategory& category : categories) {
        // Each item is written, also those not in the list, so no mark of a previously shown line
        // survives.
        for (CustomFeesView::ChoiceItem& item : category.items)
            item.flag = parts.contains(item.code) ? 1 : 0;
        rebuildNames(category);
    }
}


// Reads the live flags rather than the committed chosenCodes, so a tick counts here before its
// list is closed. A code that is chosen in two categories is listed twice; methods go through
// chosenManufactures instead, which drops such repeats.
QString chosenCodes(const QList<CustomFeesView::ChoiceCategory>& categories) {
    QStringList codes;
    for (const CustomFeesView::ChoiceCategory& category : categories) {
        for (const CustomFeesView::ChoiceItem& item : category.items) {
            if (item.flag == 1)
                codes << item.code;
        }
    }
    return codes.join(QLatin1Char(','));
}

// One leading and one trailing "," cut.
QString cutCommas(QString text) {
    // The synopsis parts are each added with a comma in front, so ",a,b" becomes "a,b". A lone ","
    // is emptied by the first cut, and the second then finds nothing.
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// Editing that allows replacing and deleting always and typing while the
// text is shorter than the limit; a Return ends editing instead.
platform::ChangeVeto limitTo(TextView* box, int limit) {
    return [box, limit](const platform::TextChange& change, const QString& before) {
        if (change.replacement == QLatin1String("\n")) {
            box->resignFocus();
            return false;
        }
        // A length above 0 means existing characters are being replaced or deleted, which must
        // stay possible in a full box. Otherwise the size before the change decides: with a limit
        // of 10, typing into 9 characters passes and into 10 is refused.
        return change.length > 0 || before.size() < limit;
    };
}
} // namespace

// Fills the four choice arrays from the store with all flags at 0. The marks of an order line come
// from loadChoices, which has to run after this, as a rebuild drops the flags and committed names.
void CustomFeesView::buildChoiceLists() {
    m_zuofaArray.clear();
    // The dedicated methods go in as the first category, and only if there are some. A method may
    // appear here and again under its own type; being first, this copy is the one
    // chosenManufactures takes, with its fee, and the one the synopsis names.
    if (DBManufacture::countWithFees(m_efees.remarkZY) >= 1) {
        ChoiceCategory dedicated{QStringLiteral("0"), QStringLiteral("专用做法"), {}, {}, {}};
        for (const EManufacture& row : DBManufacture::findWithFees(m_efees.remarkZY).value_or(QList<EManufacture>()))
            dedicated.items << manufactureItem(row);
        m_zuofaArray << dedicated;
    }
    for (const EManufactureType& type : DBManufactureType::findAll()) {
        // The single flag stays empty for method categories, as methods can be freely combined;
        // tastes and requests below take it from their type.
        ChoiceCategory category{type.code, type.ManufactureType, {}, {}, {}};
        for (const EManufacture& row : DBManufacture::findWithType(type.code))
            category.items << manufactureItem(row);
        m_zuofaArray << category;
    }
    m_qicaifangshiArray.clear();
    for (const EServingMode& mode : DBServingMode::findAll())
        m_qicaifangshiArray << ChoiceItem{mode.code, mode.serValue, {}, {}, 0};
    m_kouweiArray.clear();
    for (const ETasteType& type : DBTasteType::findAll()) {
        ChoiceCategory category{type.code, type.TasteType, type.SingleFlg, {}, {}};
        for (const ETaste& taste : DBTaste::findWithType(type.code))
            category.items << ChoiceItem{taste.code, taste.Taste, {}, {}, 0};
        m_kouweiArray << category;
    }
    m_yaoqiuArray.clear();
    for (const ERequestType& type : DBRequestType::findAll()) {
        ChoiceCategory category{type.code, type.RequestType, type.SingleFlg, {}, {}};
        for (const ERequest& request : DBRequest::findWithType(type.code))
            category.items << ChoiceItem{request.code, request.Request, {}, {}, 0};
        m_yaoqiuArray << category;
    }
    if (m_qicaifangshiTableView)
        m_qicaifangshiTableView->setReusesRows(true);
    connectTextBoxes();
}

// Does nothing unless both boxes exist, so the handlers below can use them without checking.
void CustomFeesView::connectTextBoxes() {
    if (!m_zuofaTextView || !m_zuofaFindTextView)
        return;
    m_zuofaTextView->setChangeVeto(limitTo(m_zuofaTextView, 50));
    m_zuofaFindTextView->setChangeVeto(limitTo(m_zuofaFindTextView, 10));
    connect(m_zuofaFindTextView, &TextView::editingBegan, this, [this] {
        // Starting a search commits the ticks of an open method list and closes it. saveZuofa also
        // shows the category table, so the visibility has to be set after it, not before.
        saveZuofa();
        m_zuofaleibieTableView->setVisible(!zuofaFindIsOpen());
    });
    connect(m_zuofaFindTextView, &TextView::textEdited, this, &CustomFeesView::zuofaFindChanged);
    connect(m_zuofaFindTextView, &TextView::editingEnded, this, [this] {
        // With results still open the category table stays hidden, since both belong to the same
        // panel; it returns here only when no search is open.
        if (!zuofaFindIsOpen())
            m_zuofaleibieTableView->show();
    });
}

// Puts the choices of one order line on the screen. The flags, committed names and custom text
// must all be in place before showSynopsisText at the end, because it composes the synopsis from
// them.
void CustomFeesView::loadChoices(const EChooseFees& line) {
    for (ChoiceItem& mode : m_qicaifangshiArray)
        mode.flag = mode.code == line.servingMode ? 1 : 0;
    loadCategories(m_zuofaArray, line.manufacture);
    loadCategories(m_kouweiArray, line.taste);
    loadCategories(m_yaoqiuArray, line.request);
    if (m_zuofaTextView) {
        m_zuofaTextView->setText(line.tempMake);
        endEditing();
    }
    for (TableView* list :
         {m_qicaifangshiTableView, m_zuofaleibieTableView, m_kouweileibieTableView, m_yaoqiuleibieTableView}) {
        if (list)
            list->reloadData();
    }
    showSynopsisText();
}

// Replaces whatever list and back button the two pointers hold with new ones in the panel. The
// caller sets the category index, or fills the search array, beforehand, because reloadData leads
// to the row callbacks that read them.
TableView* CustomFeesView::openList(QPointer<TableView>& list, QPointer<Button>& back, View* panel,
                                    const QRectF& frame, int tag) {
    closeList(list, back);
    // The parameter is a reference to the member itself, so the member already points to the new
    // table when it reloads. The row callbacks tell the tables apart by comparing with these
    // members and would not recognise it otherwise.
    list = new TableView(panel);
    View::setFrame(list, frame);
    list->setBackgroundColor(Qt::transparent);
    list->setReusesRows(true);
    // A search may find hundreds of methods: rows are made near the view only.
    list->setMakesRowsInViewOnly(true);
    list->setDataSource(this);
    list->setDelegate(this);
    list->reloadData();
    list->show();
    back = new Button(panel);
    View::setFrame(back, tag == kouweiBackTag || tag == yaoqiuBackTag ? kSideBackFrame : kZuofaBackFrame);
    back->setBackgroundImage(QStringLiteral("ReturnButton.png"));
    View::setTag(back, tag);
    Button* button = back;
    connect(back, &Button::touchUpInside, this, [this, button] { backButtonClick(button); });
    back->show();
    return list;
}

void CustomFeesView::closeList(QPointer<TableView>& list, QPointer<Button>& back) {
    // Either may be closed from its own tap: out of the tree now, gone later.
    for (QWidget* view : {static_cast<QWidget*>(list.data()), static_cast<QWidget*>(back.data())}) {
        if (!view)
            continue;
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    }
    // deleteLater leaves the objects alive for now, so the QPointers would not clear by themselves
    // yet. zuofaFindChanged takes non-null pointers to mean that the result list is open and can
    // be reused.
    list = nullptr;
    back = nullptr;
}

// The reload makes the category rows show the names just rebuilt, so callers run rebuildNames
// first.
void CustomFeesView::showCategories(TableView* categories, QPointer<TableView>& list, QPointer<Button>& back) {
    categories->reloadData();
    categories->show();
    closeList(list, back);
}

// Null when no view is shown, when nothing in it has the tag, or when the tagged view is not a
// Button.
Button* CustomFeesView::backButton(int tag) const {
    return m_showView ? qobject_cast<Button*>(View::viewWithTag(m_showView, tag)) : nullptr;
}

// The panel number is also the index into m_panels: 1 for methods, 3 for tastes, and anything else
// is handled as 4, requests. Each branch stores the tapped row before openList, since the new list
// finds its items through that index.
void CustomFeesView::tapCategory(int panel, int row) {
    if (panel == 1) {
        endEditing();
        m_zuofaleibieTableView->hide();
        m_nowzuofaleibieIndex = row;
        openList(m_zuofaTableView, m_zuofaBackButton, m_panels[1], kZuofaListFrame, zuofaBackTag);
    } else if (panel == 3) {
        m_kouweileibieTableView->hide();
        m_nowkouweileibieIndex = row;
        openList(m_kouweiTableView, m_kouweiBackButton, m_panels[3], kKouweiListFrame, kouweiBackTag);
    } else {
        m_yaoqiuleibieTableView->hide();
        m_nowyaoqiuleibieIndex = row;
        openList(m_yaoqiuTableView, m_yaoqiuBackButton, m_panels[4], kYaoqiuListFrame, yaoqiuBackTag);
    }
}

void CustomFeesView::backButtonClick(QWidget* button) {
    // This may close the very button that was tapped. Its tag can still be read below because
    // closeList defers the deletion to the event loop.
    if (zuofaFindIsOpen())
        saveZuofaFind();
    switch (View::tag(button)) {
    case zuofaBackTag:
    // Both ways back end in the same commit: ticks made in the search results were written to the
    // method categories at the tap, so only the names remain to be rebuilt.
    case zuofaFindBackTag:
        saveZuofa();
        break;
    case kouweiBackTag:
        saveKouwei();
        break;
    case yaoqiuBackTag:
        saveYaoqiu();
        break;
    default:
        break;
    }
}

void CustomFeesView::saveZuofa() {
    if (m_zuofaArray.isEmpty() || !m_zuofaleibieTableView)
        return;
    // All categories are rebuilt, not just the open one, because setManufactureFlag marks a method
    // wherever it occurs. A tick in one category can thus change the names of another.
    for (ChoiceCategory& category : m_zuofaArray)
        rebuildNames(category);
    showSynopsisText();
    showCategories(m_zuofaleibieTableView, m_zuofaTableView, m_zuofaBackButton);
}

void CustomFeesView::saveKouwei() {
    if (m_kouweiArray.isEmpty() || !m_kouweileibieTableView)
        return;
    // A taste tap changes flags in the open category alone, so rebuilding that one is enough. The
    // range check covers an index that matches no category, and the panel still returns to its
    // categories then.
    if (m_nowkouweileibieIndex >= 0 && m_nowkouweileibieIndex < m_kouweiArray.size())
        rebuildNames(m_kouweiArray[m_nowkouweileibieIndex]);
    showSynopsisText();
    showCategories(m_kouweileibieTableView, m_kouweiTableView, m_kouweiBackButton);
}

// Works as saveKouwei does, for the requests: commit the open category, refresh the synopsis, then
// go back to the category table.
void CustomFeesView::saveYaoqiu() {
    if (m_yaoqiuArray.isEmpty() || !m_yaoqiuleibieTableView)
        return;
    if (m_nowyaoqiuleibieIndex >= 0 && m_nowyaoqiuleibieIndex < m_yaoqiuArray.size())
        rebuildNames(m_yaoqiuArray[m_nowyaoqiuleibieIndex]);
    showSynopsisText();
    showCategories(m_yaoqiuleibieTableView, m_yaoqiuTableView, m_yaoqiuBackButton);
}

// Ends the search and drops its results. No flag has to be copied back, as each tap on a result
// already went through setManufactureFlag.
void CustomFeesView::saveZuofaFind() {
    if (m_zuofaFindTextView) {
        m_zuofaFindTextView->resignFocus();
        m_zuofaFindTextView->setText(QString());
    }
    // The table goes before the array is cleared, so it is no longer there to ask for rows that
    // have gone.
    closeList(m_zuofaFindTableView, m_zuofaFindBackButton);
    m_zuofaFindArray.clear();
}

void CustomFeesView::zuofaFindChanged() {
    const QString text = m_zuofaFindTextView->text();
    closeList(m_zuofaTableView, m_zuofaBackButton);
    if (!text.isEmpty()) {
        m_zuofaFindArray.clear();
        // Collects per code the flag of each place the method has in the categories. A method that
        // is chosen and listed in two categories gives {1, 1}; a code found in none gives an empty
        // list, which is the test below for leaving it out.
        QHash<QString, QList<int>> flags;
        for (const ChoiceCategory& category : std::as_const(m_zuofaArray)) {
            for (const ChoiceItem& item : category.items)
                flags[item.code] << item.flag;
        }
        for (const EManufacture& row : DBManufacture::findWithTextString(text)) {
            const SearchEntry entry{manufactureItem(row), flags.value(row.code)};
            // Only what the screen can save is offered.
            if (!entry.flags.isEmpty())
                m_zuofaFindArray << entry;
        }
        // Reusing the open table spares building a new list and button for each keystroke; only
        // the first hit of a search goes through openList.
        if (m_zuofaFindTableView && m_zuofaFindBackButton) {
            // Each keystroke gives a fresh list from the top; the list itself stays.
            m_zuofaFindTableView->setContentOffset(QPointF());
            m_zuofaFindTableView->reloadData();
        } else {
            openList(m_zuofaFindTableView, m_zuofaFindBackButton, m_panels[1], kZuofaListFrame,
                     zuofaFindBackTag);
        }
    } else {
        saveZuofa();
    }
    m_zuofaTextView->resignFocus();
    m_zuofaleibieTableView->hide();
}

// Writes the flag at each place the code occurs. If one copy kept a 1 after the others were
// cleared, chosenManufactures would still count the method as chosen and its fee would stay.
void CustomFeesView::setManufactureFlag(const QString& code, int flag) {
    for (ChoiceCategory& category : m_zuofaArray) {
        for (ChoiceItem& item : category.items) {
            if (item.code == code)
                item.flag = flag;
        }
    }
}

// Works from the live flags. The pointers lead into m_zuofaArray and hold only until that array is
// rebuilt or changed, so callers use them at once and do not keep them.
QList<const CustomFeesView::ChoiceItem*> CustomFeesView::chosenManufactures() const {
    // A method in several categories is one choice: taken once, where it comes first.
    QList<const ChoiceItem*> chosen;
    QSet<QString> seen;
    for (const ChoiceCategory& category : m_zuofaArray) {
        for (const ChoiceItem& item : category.items) {
            if (item.flag == 1 && !seen.contains(item.code)) {
                seen.insert(item.code);
                chosen << &item;
            }
        }
    }
    return chosen;
}

// A tap leaves at most one mode flagged, so the first match is the answer; with none flagged the
// code is empty.
QString CustomFeesView::servingModeText() const {
    for (const ChoiceItem& mode : m_qicaifangshiArray) {
        if (mode.flag == 1)
            return mode.code;
    }
    return {};
}

QString CustomFeesView::manufactureText() const {
    QStringList codes;
    for (const ChoiceItem* item : chosenManufactures())
        codes << item->code;
    return codes.join(QLatin1Char(','));
}

// Without the text box nothing can have been edited, so the line keeps the text it has. Otherwise
// the placeholder is taken out, and a box showing nothing else yields an empty string.
QString CustomFeesView::tempMakeText() const {
    if (!m_zuofaTextView)
        return selectedLine().tempMake;
    return m_zuofaTextView->text().remove(kCustomPlaceholder);
}

QString CustomFeesView::tasteText() const {
    return chosenCodes(m_kouweiArray);
}

QString CustomFeesView::requestText() const {
    return chosenCodes(m_yaoqiuArray);
}

QString CustomFeesView::makeFee() const {
    // The store's rule, which the bill applies again whenever the portions change.
    QList<EManufacture> methods;
    // Going through chosenManufactures means a method listed in two categories is charged once.
    // The code, the fee and the per-quantity flag are what gets handed to the store's rule,
    // together with the current portions.
    for (const ChoiceItem* item : chosenManufactures()) {
        EManufacture method;
        method.code = item->code;
        method.makeFee = item->makeFee;
        method.relateQtyFlg = item->relateQtyFlg;
        methods << method;
    }
    return DBManufacture::makeFeeWithManufactures(methods, portionsValue());
}

// Builds two texts from the same parts: the remark holds methods, tastes, requests and custom
// text, and the synopsis puts the serving mode in front. With mode A, methods B and C, taste D and
// custom text E, the remark is "B,C,D,E" and the synopsis "A,B,C,D,E".
void CustomFeesView::showSynopsisText() {
    if (!m_showView)
        return;
    QString remark;
    // The methods as the last commit named them, each method once.
    QSet<QString> seen;
    for (const ChoiceCategory& category : std::as_const(m_zuofaArray)) {
        // The stored chosenNames cannot be used for methods, as they would repeat a method that
        // sits in two categories. If B is chosen in the first category and B and C in the second,
        // the second adds only C.
        QStringList fresh;
        for (const ChoiceItem& item : category.items) {
            if (category.chosenCodes.contains(item.code) && !seen.contains(item.code)) {
                seen.insert(item.code);
                fresh << item.name;
            }
        }
        if (!fresh.isEmpty())
            remark += QLatin1Char(',') + fresh.join(QLatin1Char(','));
    }
    for (const QList<ChoiceCategory>* categories : {&m_kouweiArray, &m_yaoqiuArray}) {
        for (const ChoiceCategory& category : *categories) {
            if (!category.chosenNames.isEmpty())
                remark += QLatin1Char(',') + category.chosenNames;
        }
    }
    const QString custom = m_zuofaTextView ? m_zuofaTextView->text() : QString();
    if (!custom.isEmpty() && custom != kCustomPlaceholder)
        remark += QLatin1Char(',') + custom;
    QString synopsis;
    // Serving modes have no commit step: the live flag is read, and a tap on a mode calls this
    // method directly.
    for (const ChoiceItem& mode : m_qicaifangshiArray) {
        if (mode.flag > 0)
            synopsis += QLatin1Char(',') + mode.name;
    }
    synopsis += remark;
    // The remark is kept without the serving mode, which is saved apart through servingModeText.
    m_remarkString = cutCommas(remark);
    m_feesSynopsisTextView->setText(cutCommas(synopsis));
    showMakeFee();
    showTotal(portionsValue());
}

// Tells the tables apart by pointer. An open list whose category index lies past the end of its
// array falls through to 0 rows, so cellForRowAtIndexPath is not asked to index with it.
int CustomFeesView::numberOfRowsInSection(TableView* tableView, int) {
    if (tableView == m_zuofaleibieTableView)
        return int(m_zuofaArray.size());
    if (tableView == m_kouweileibieTableView)
        return int(m_kouweiArray.size());
    if (tableView == m_yaoqiuleibieTableView)
        return int(m_yaoqiuArray.size());
    if (tableView == m_qicaifangshiTableView)
        return int(m_qicaifangshiArray.size());
    if (tableView == m_zuofaFindTableView)
        return int(m_zuofaFindArray.size());
    if (tableView == m_zuofaTableView && m_nowzuofaleibieIndex < m_zuofaArray.size())
        return int(m_zuofaArray[m_nowzuofaleibieIndex].items.size());
    if (tableView == m_kouweiTableView && m_nowkouweileibieIndex < m_kouweiArray.size())
        return int(m_kouweiArray[m_nowkouweileibieIndex].items.size());
    if (tableView == m_yaoqiuTableView && m_nowyaoqiuleibieIndex < m_yaoqiuArray.size())
        return int(m_yaoqiuArray[m_nowyaoqiuleibieIndex].items.size());
    return 0;
}

QWidget* CustomFeesView::categoryCell(TableView*, const QString& identifier, const ChoiceCategory& category) {
    auto* cell = new TableViewCell(TableViewCell::Style::Subtitle, identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // The bracket holds the number of items on offer, not of those chosen: a category X with 12
    // methods reads "X [12]". The chosen ones follow in the detail label, as last committed.
    cell->textLabel()->setText(QStringLiteral("%1 [%2]").arg(category.name).arg(category.items.size()));
    cell->detailTextLabel()->setText(category.chosenNames);
    auto* arrow = new platform::ImageView;
    View::setFrame(arrow, QRectF(0, 0, 24, 24));
    arrow->setContentMode(platform::ImageView::ContentMode::AspectFit);
    arrow->setImageNamed(QStringLiteral("ArrowButton.png"));
    cell->setAccessoryView(arrow);
    return cell;
}

// The flag is passed apart from the item because a search result keeps its state in its entry; the
// item inside it was made with flag 0.
QWidget* CustomFeesView::choiceCell(TableView* tableView, const QString& identifier, const ChoiceItem& item,
                                    bool single, bool withFee, int flag) {
    auto* cell = qobject_cast<CustomCell*>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new CustomCell(identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // A fee of zero or less, or one that is not asked for, leaves this empty, and the empty text
    // is still passed on so a reused cell does not show the fee of another row.
    QString fee;
    if (withFee && BaseHelper::doubleValue(item.makeFee) > 0) {
        const QString money = QStringLiteral("¥%1").arg(item.makeFee);
        // A flag of 1 means the fee is charged per unit: with makeFee "2" and unit "份" the row
        // reads "每份加价¥2", and without the flag "加价¥2".
        fee = BaseHelper::intValue(item.relateQtyFlg) == 1
                  ? QStringLiteral("每%1加价%2").arg(optionUnit(), money)
                  : QStringLiteral("加价%1").arg(money);
    }
    cell->resetLabel1(item.name, fee, QString(), flag, single);
    return cell;
}

QWidget* CustomFeesView::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    const int row = indexPath.row;
    const QString customCell = QStringLiteral("CustomCell");
    if (tableView == m_zuofaleibieTableView)
        return categoryCell(tableView, QStringLiteral("zuofaleibie"), m_zuofaArray.at(row));
    if (tableView == m_kouweileibieTableView)
        return categoryCell(tableView, QStringLiteral("kouweileibie"), m_kouweiArray.at(row));
    if (tableView == m_yaoqiuleibieTableView)
        return categoryCell(tableView, QStringLiteral("yaoqiuleibie"), m_yaoqiuArray.at(row));
    if (tableView == m_qicaifangshiTableView) {
        const ChoiceItem& mode = m_qicaifangshiArray.at(row);
        return choiceCell(tableView, customCell, mode, true, false, mode.flag);
    }
    if (tableView == m_zuofaFindTableView) {
        const SearchEntry& entry = m_zuofaFindArray.at(row);
        return choiceCell(tableView, QStringLiteral("CustomFindCell"), entry.item, false, true,
                          entry.flags.value(0));
    }
    if (tableView == m_zuofaTableView) {
        const ChoiceItem& item = m_zuofaArray.at(m_nowzuofaleibieIndex).items.at(row);
        return choiceCell(tableView, customCell, item, false, true, item.flag);
    }
    // The other tables have returned by now, so anything that is not the taste list is taken to be
    // the request list.
    const bool taste = tableView == m_kouweiTableView;
    const ChoiceCategory& category =
        taste ? m_kouweiArray.at(m_nowkouweileibieIndex) : m_yaoqiuArray.at(m_nowyaoqiuleibieIndex);
    const ChoiceItem& item = category.items.at(row);
    return choiceCell(tableView, customCell, item, BaseHelper::intValue(category.singleFlg) == 1, false,
                      item.flag);
}

qreal CustomFeesView::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return 50;
}

void CustomFeesView::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    const int row = indexPath.row;
    if (tableView == m_zuofaleibieTableView) {
        tapCategory(1, row);
    } else if (tableView == m_kouweileibieTableView) {
        tapCategory(3, row);
    } else if (tableView == m_yaoqiuleibieTableView) {
        tapCategory(4, row);
    } else if (tableView == m_qicaifangshiTableView) {
        // Remembered before the flags are cleared, so tapping the chosen mode again leaves none
        // chosen, while tapping another moves the mark to it.
        const bool wasChosen = m_qicaifangshiArray[row].flag == 1;
        for (ChoiceItem& mode : m_qicaifangshiArray)
            mode.flag = 0;
        if (!wasChosen)
            m_qicaifangshiArray[row].flag = 1;
        showSynopsisText();
        tableView->reloadData();
    } else if (tableView == m_zuofaTableView) {
        endEditing();
        const ChoiceItem& item = m_zuofaArray[m_nowzuofaleibieIndex].items[row];
        // Every pair of the method follows, so a method is chosen once.
        setManufactureFlag(item.code, item.flag == 1 ? 0 : 1);
        tableView->reloadData();
    } else if (tableView == m_zuofaFindTableView) {
        endEditing();
        SearchEntry& entry = m_zuofaFindArray[row];
        // Index 0 exists for each entry, because zuofaFindChanged leaves out methods without
        // flags. The entry is toggled first and its new value is then written to the categories,
        // so the results and the method lists agree.
        entry.flags[0] = entry.flags[0] == 1 ? 0 : 1;
        tableView->reloadData();
        setManufactureFlag(entry.item.code, entry.flags[0]);
    } else if (tableView == m_kouweiTableView || tableView == m_yaoqiuTableView) {
        ChoiceCategory& category = tableView == m_kouweiTableView ? m_kouweiArray[m_nowkouweileibieIndex]
                                                                  : m_yaoqiuArray[m_nowyaoqiuleibieIndex];
        ChoiceItem& item = category.items[row];
        if (BaseHelper::intValue(category.singleFlg) != 0) {
            // In a single-choice category a tap clears the rest, and a second tap on the chosen
            // item clears that too, so none chosen is allowed. The synopsis is left alone here; it
            // follows when saveKouwei or saveYaoqiu commits the category.
            const bool wasChosen = item.flag == 1;
            for (ChoiceItem& other : category.items)
                other.flag = 0;
            item.flag = wasChosen ? 0 : 1;
        } else {
            item.flag = item.flag == 0 ? 1 : 0;
        }
        tableView->reloadData();
    }
}
