#pragma once

#include "platform/TableViewCell.h"
#include "store/EFees.h"

#include <QHash>

class FloatingCellSource;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A row of the dish finder, 87 high: thumbnail with the stock label, name,
// price, unit, description, the order button with the ordered amount as a
// badge, and a shadow line under it.
class FloatingCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal height = 87;
    static inline const QString reuseIdentifier = QStringLiteral("feesTable");

    explicit FloatingCell(QWidget* parent = nullptr);

    FloatingCellSource* floatingCellSource() const { return m_floatingCellSource; }
    void setFloatingCellSource(FloatingCellSource* source) { m_floatingCellSource = source; }
    // What every row of one list shares, read once per list rather than once
    // per row: whether the order button is offered (not paired, ordering
    // allowed), whether names show in the other language, and the amounts of
    // the current bill per dish code.
    struct ListState {
        bool orderable = true;
        bool otherLanguage = false;
        QHash<QString, double> ordered;
        static ListState read();
    };
    // Binds the row to the dish and lays it out for a list `width` wide.
    void setEfees(const EFees& fees, qreal width, const ListState& list);
    // Ordering is allowed here: no paired device and "consoft" on.
    static bool orderingAllowed();
    const EFees& efees() const { return m_efees; }
    void setSeparator(bool separator);
    bool separator() const { return m_separator; }

    // The order button: nothing for a sold-out dish, else the dish is
    // selected and the finder told.
    void clickFeesClick();

    platform::ImageView* img() const { return m_img; }
    platform::Label* xianliangguqing() const { return m_xianliangguqing; }
    platform::Label* labFeesName() const { return m_labFeesName; }
    platform::Label* labfeesPice() const { return m_labfeesPice; }
    platform::Label* labfeesd() const { return m_labfeesd; }
    platform::Label* labfeesms() const { return m_labfeesms; }
    platform::Button* clickButton() const { return m_clickButton; }
    platform::ImageView* aaImageView3() const { return m_aaImageView3; }
    platform::Label* aaLabel3() const { return m_aaLabel3; }
    platform::ImageView* fengexian() const { return m_fengexian; }
    // The ordered amount as the badge shows it: all significant decimals up to six.
    static QString amountText(double amount);

private:
    EFees m_efees;
    FloatingCellSource* m_floatingCellSource = nullptr;
    bool m_separator = false;
    // The list width the row's parts were last placed for.
    qreal m_laidOutWidth = -1;
    platform::ImageView* m_img;
    platform::Label* m_xianliangguqing;
    platform::Label* m_labFeesName;
    platform::Label* m_labfeesPice;
    platform::Label* m_labfeesd;
    platform::Label* m_labfeesms;
    platform::Button* m_clickButton;
    platform::ImageView* m_aaImageView3;
    platform::Label* m_aaLabel3;
    platform::ImageView* m_fengexian;
};
