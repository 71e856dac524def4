/*
 * Fills a table with two levels of categories and keeps track of the open section and the chosen
 * row. Building reads everything from the store into m_typeArray, m_dataArray and m_flagArray,
 * which share one index, the section. A tap first updates the flags, the encoded choice and the
 * two code strings as needed, then tells the source, then reloads the table, whose callbacks draw
 * from that state. Building makes its first choice silently, so the owner must read the strings
 * itself afterwards.
 */
#include "menubook/TwoListView.h"

#include "menubook/TwoListSource.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/DBBigType.h"
#include "store/DBType.h"

using platform::Button;
using platform::ImageView;
using platform::IndexPath;
using platform::Label;
using platform::TableView;
using platform::View;

namespace {
// These heights must match heightForHeaderInSection and heightForRowAtIndexPath in the class,
// which return 50 and 40 as plain numbers. The shadows below depend on them too: 45 + 5 and 35 + 5
// end at the bottom edge.
constexpr qreal headerHeight = 50;
constexpr qreal rowHeight = 40;

int encoded(int section, int row) {
    // Section 2, row 3 gives 3003. Rows must stay below 1000, or they run into the next section:
    // section 0, row 1000 would equal section 1, row 0. The smallest code is 1000, so −1 can stand
    // for no choice.
    return 1000 * (section + 1) + row;
}

// A background picture on the tree's colour, as wide as the list and a point more.
void addBackground(QWidget* parent, qreal width, qreal height, const QColor& color, const QString& picture) {
    auto* back = new View(QRectF(0, 0, width + 1, height), parent);
    back->setBackgroundColor(color);
    auto* image = new ImageView(back);
    image->setImageNamed(picture);
    View::setFrame(image, View::bounds(back));
    back->setObjectName(picture);
}

void addShadow(QWidget* parent, const QRectF& frame) {
    auto* shadow = new ImageView(parent);
    shadow->setObjectName(QStringLiteral("shadow"));
    shadow->setImageNamed(QStringLiteral("curvy-drop-shadow-bottom.png"));
    View::setFrame(shadow, frame);
}
} // namespace

TwoListView::TwoListView(QWidget* parent) : View(parent) {}

TwoListView::TwoListView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

void TwoListView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_typeArray = DBBigType::findAll();

    // Building again replaces the table; on the first build the pointer is null and the delete
    // does nothing.
    delete m_twoLiseTable;
    m_twoLiseTable = new TableView(this);
    m_twoLiseTable->setDataSource(this);
    m_twoLiseTable->setDelegate(this);
    m_twoLiseTable->setSeparatorPattern(QPixmap());
    m_twoLiseTable->setBackgroundColor(m_backgroupColor);
    m_twoLiseTable->show();

    m_dataArray.clear();
    // One list is added per big category, even an empty one, so that both arrays keep the same
    // index.
    for (const EBigType& big : m_typeArray)
        m_dataArray.append(DBType::findType(big.code));
    // A flag of 1 means closed and 0 means open; all sections start closed.
    m_flagArray = QList<int>(m_typeArray.size(), 1);
    m_selecttype = -1;

    if (!m_typeArray.isEmpty()) {
        int section = 0;
        int row = 0;
        // Before the build this string holds a category's code. The category's oName leads to its
        // big category, and if either lookup finds nothing, section 0 and row 0 stand.
        if (m_oneListString != QLatin1String("0")) {
            const std::optional<EType> type = DBType::findCode(m_oneListString);
            const std::optional<EBigType> big = type ? DBBigType::findCode(type->oName) : std::nullopt;
            if (big) {
                for (int s = 0; s < m_typeArray.size(); ++s) {
                    if (m_typeArray[s].code == big->code) {
                        section = s;
                        break;
                    }
                }
                const QList<EType>& types = m_dataArray[section];
                for (int r = 0; r < types.size(); ++r) {
                    if (types[r].code == type->code) {
                        row = r;
                        break;
                    }
                }
            }
        }
        m_flagArray[section] = 0;
        m_selecttype = encoded(section, row);
        m_twoListString = typeCodeAt(section, row);
        // From here the string holds a big category's code instead. Before another build the owner
        // must set the preset again, or this code would be looked up as a category's.
        m_oneListString = m_typeArray[section].code;
    }
    // Comes last because it loads the table, which needs the arrays, flags and choice to be in
    // place.
    reSetFrameWithInterfaceOrientation(orientation);
}

void TwoListView::reSetFrameWithInterfaceOrientation(int) {
    // A layout before the build has no table to place and is ignored.
    if (!m_twoLiseTable)
        return;
    View::setFrame(m_twoLiseTable, View::bounds(this));
    m_twoLiseTable->reloadData();
}

QString TwoListView::typeCodeAt(int section, int row) const {
    // Also covers a big category without categories: choosing row 0 there yields "0", while
    // oneListString still gets the big category's code.
    if (section < 0 || section >= m_dataArray.size() || row < 0 || row >= m_dataArray[section].size())
        return QStringLiteral("0");
    return m_dataArray[section][row].code;
}

int TwoListView::numberCountOfSection(int section) const {
    // The flag is read only after the range check, and m_dataArray needs no check of its own
    // because the build gives both the same length.
    if (section < 0 || section >= m_flagArray.size() || m_flagArray[section] == 1)
        return 0;
    return int(m_dataArray[section].size());
}

int TwoListView::openSection() const {
    // indexOf returns −1 when no flag is 0, and since at most one section is open, the first match
    // is the only one.
    return int(m_flagArray.indexOf(0));
}

void TwoListView::btnClick(int section) {
    if (section < 0 || section >= m_typeArray.size())
        return;
    // Closing all sections before opening one keeps a single section open. Tapping the open header
    // does not close it, but moves the choice back to its first category.
    m_flagArray.fill(1);
    m_flagArray[section] = 0;
    View::setFrame(m_twoLiseTable, View::bounds(this));
    m_selecttype = encoded(section, 0);
    m_twoListString = typeCodeAt(section, 0);
    m_oneListString = m_typeArray[section].code;
    // The strings are set before this call because the source reads them while handling it.
    if (m_twoListSource)
        m_twoListSource->selectNode();
    m_twoLiseTable->reloadData();
}

void TwoListView::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    // The flags stay as they are, since a row can be tapped only in the section that is already
    // open.
    m_selecttype = encoded(indexPath.section, indexPath.row);
    m_twoListString = typeCodeAt(indexPath.section, indexPath.row);
    m_oneListString = m_typeArray[indexPath.section].code;
    if (m_twoListSource)
        m_twoListSource->selectNode();
    m_twoLiseTable->reloadData();
}

int TwoListView::numberOfSectionsInTableView(TableView*) {
    return int(m_typeArray.size());
}

int TwoListView::numberOfRowsInSection(TableView*, int section) {
    return numberCountOfSection(section);
}

QWidget* TwoListView::viewForHeaderInSection(TableView* tableView, int section) {
    const qreal width = View::bounds(tableView).width();
    auto* header = new View(QRectF(0, 0, width, headerHeight), nullptr);
    // The background is added first so that the shadow and the button, created later, lie above
    // it.
    addBackground(header, width, headerHeight, m_selectedBackColor,
                  QStringLiteral("cardview-socialbox-background.png"));
    // The last header gets no shadow, as no other header follows it.
    if (section < m_typeArray.size() - 1)
        addShadow(header, QRectF(20, 45, width - 40, 5));
    auto* button = new Button(header);
    View::setFrame(button, QRectF(20, 0, View::bounds(this).width(), headerHeight));
    button->setTitle(m_typeArray[section].name);
    button->setTitleColor(Qt::black);
    button->setTitleFont(platform::Fonts::system(17));
    button->setBackgroundColor(Qt::transparent);
    button->setTitleAlignment(Qt::AlignLeft);
    View::setTag(button, section);
    // The section is captured by value, so each header's button opens its own section.
    connect(button, &Button::touchUpInside, this, [this, section] { btnClick(section); });
    return header;
}

QWidget* TwoListView::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    const qreal width = View::bounds(tableView).width();
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default,
                                             QStringLiteral("CellIdentifier"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    // The cell's built-in label is hidden because the name is drawn in a separate label, added
    // after the background so that it stays on top.
    cell->textLabel()->hide();
    View::setFrame(cell, QRectF(0, 0, width, rowHeight));
    // The highlight comes from m_selecttype alone, not from the table's own selection, so a reload
    // is what moves the ribbon to another row.
    const bool chosen = encoded(indexPath.section, indexPath.row) == m_selecttype;
    addBackground(cell, width, rowHeight, m_selectedBackColor,
                  chosen ? QStringLiteral("selected-ribbon.png")
                         : QStringLiteral("cardview-socialbox-background.png"));
    if (!chosen)
        addShadow(cell, QRectF(20, 35, width - 40, 5));
    auto* label = new Label(m_dataArray[indexPath.section][indexPath.row].name, cell);
    label->setObjectName(QStringLiteral("name"));
    View::setFrame(label, QRectF(0, 0, width, rowHeight));
    label->setTextAlignment(Qt::AlignHCenter);
    // Plain text keeps a name that contains markup characters from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextColor(chosen ? Qt::white : Qt::black);
    return cell;
}
