#include "menubook/SlotPage.h"

#include "menubook/FeesItemView.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"

namespace {
struct SlotStyle {
    int style;
    // Per slot, from slot 1: whether its tile shows the portrait picture on a
    // portrait screen. The list's length is the style's slot count.
    QList<bool> sameDirection;
};

constexpr bool Y = true;
constexpr bool N = false;

const QList<SlotStyle>& slotStyles() {
    static const QList<SlotStyle> styles{
        {0, {Y}},
        {1, {N, N}},
        {2, {N, Y, Y}},
        {3, {Y, Y, N}},
        {4, {Y, Y, Y, Y}},
        {5, {Y, Y, Y, Y, Y, Y, Y, Y, Y}},
        {8, {Y, Y, Y, Y, Y, Y}},
    };
    return styles;
}

const SlotStyle* slotStyle(int style) {
    for (const SlotStyle& s : slotStyles()) {
        if (s.style == style)
            return &s;
    }
    return nullptr;
}
} // namespace

SlotPage::SlotPage(int style, QWidget* parent) : PageSuper(parent), m_style(style) {}

bool SlotPage::isSlotStyle(int style) {
    return slotStyle(style) != nullptr;
}

int SlotPage::slotCount(int style) {
    const SlotStyle* s = slotStyle(style);
    return s ? int(s->sameDirection.size()) : 0;
}

bool SlotPage::sameDirection(int style, int slot) {
    const SlotStyle* s = slotStyle(style);
    if (!s || slot < 1 || slot > int(s->sameDirection.size()))
        return true;
    return s->sameDirection[slot - 1];
}

FeesItemView* SlotPage::feesItem(int slot) const {
    return slot >= 1 && slot <= m_feesItems.size() ? m_feesItems[slot - 1].data() : nullptr;
}

void SlotPage::initalizeViewsWithInterfaceOrientation(int interfaceOrientation) {
    m_feesItems.clear();
    // Only slots up to the number of dishes on the page are looked up, so a
    // dish placed beyond that count stays off the page: the slot numbers of
    // a page are meant to run from 1 without gaps.
    const int count = qMin(DBFees::countWithPageCode(m_epage.code), slotCount(m_style));
    for (int k = 1; k <= count; ++k) {
        const auto fees = DBFees::findFeesWithPageCode(m_epage.code, QString::number(k));
        if (!fees) {
            m_feesItems.append(nullptr);
            continue;
        }
        auto* item = new FeesItemView(this);
        item->setFeesItemDelegate(this);
        item->setSameDirection(sameDirection(m_style, k));
        item->setEntityFees(*fees);
        item->initalizeViewsWithInterfaceOrientation(interfaceOrientation);
        item->show();
        m_feesItems.append(item);
    }
}

void SlotPage::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    const int orientation = rectOrientation(interfaceOrientation);
    for (int k = 1; k <= m_feesItems.size(); ++k) {
        FeesItemView* item = m_feesItems[k - 1];
        if (!item)
            continue;
        // A tile sizes its parts from its own bounds: frame it first.
        View::setFrame(item, BaseHelper::getPageModeRectWithPageMode(m_style, k, orientation));
        item->reSetFrameWithInterfaceOrientation(interfaceOrientation);
    }
}

void SlotPage::refreshlView() {
    for (const QPointer<FeesItemView>& item : std::as_const(m_feesItems)) {
        if (item)
            item->refreshlView();
    }
}
