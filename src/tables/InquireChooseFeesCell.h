#pragma once

#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"
#include "store/EInquireChooseFees.h"

#include <memory>

class InquireChooseFeesCellDelegate;
namespace platform {
class Button;
class Label;
} // namespace platform

// One line of a table's bill on the board's bill view, 45 high, laid out for
// the open mode: rush and call-up show a pick button; return shows it too,
// with -1/+1 buttons for the amount and the pieces to return; bill query shows
// the line's money columns and nothing to pick. The row shares the line with
// the board and writes the return amount and pieces into it itself.
class InquireChooseFeesCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int rushMode = 7008;
    static constexpr int callUpMode = 7009;
    static constexpr int returnMode = 7010;
    static constexpr int queryMode = 7011;
    static constexpr qreal rowHeight = 45;

    explicit InquireChooseFeesCell(QWidget* parent = nullptr);

    void setInquireChooseFeesCellDelegate(InquireChooseFeesCellDelegate* delegate) { m_delegate = delegate; }
    void setInterfaceOrientation(int orientation) { m_interfaceOrientation = orientation; }
    int interfaceOrientation() const { return m_interfaceOrientation; }
    void setOpenmode(int openmode) { m_openmode = openmode; }
    int openmode() const { return m_openmode; }
    void setIndexPath(const platform::IndexPath& indexPath) { m_indexPath = indexPath; }
    platform::IndexPath indexPath() const { return m_indexPath; }
    void setEinquirchoosefees(std::shared_ptr<EInquireChooseFees> line) { m_line = std::move(line); }
    const std::shared_ptr<EInquireChooseFees>& einquirchoosefees() const { return m_line; }

    // Shows, hides and places the views for the mode and orientation, then fills them.
    void layoutSubviews() override;
    // Fills the views from the line again.
    void setEChooseFees();

    // The views, null until the mode first needs them.
    platform::Button* pickButton() const { return m_imageview; }
    platform::Button* amountSubButton() const { return m_amountBFS; }
    platform::Button* amountAddButton() const { return m_amountBFA; }
    platform::Button* quantitySubButton() const { return m_quantityBFS; }
    platform::Button* quantityAddButton() const { return m_quantityBFA; }
    platform::Label* backAmountLabel() const { return m_amountBF; }
    platform::Label* backQuantityLabel() const { return m_quantityBF; }
    platform::Label* nameLabel() const { return m_nameLabel; }
    platform::Label* priceLabel() const { return m_priceLabel; }
    platform::Label* amountLabel() const { return m_amountLabel; }
    platform::Label* unitLabel() const { return m_unitLabel; }
    platform::Label* quantityLabel() const { return m_quantityLabel; }
    platform::Label* moneyLabel() const { return m_moneyLabel; }
    platform::Label* upFeesModeLabel() const { return m_upFeesModeLabel; }
    platform::Label* proModeLabel() const { return m_proModeLabel; }
    platform::Label* affirmFlagLabel() const { return m_affirmFlagLabel; }

    // The rules of the row, as texts: the return value one up, capped by the
    // line's value (amount or pieces); one down, never below 0; written with
    // two places and no trailing zeros. Empty or non-numeric texts read 0.
    static QString raisedValue(const QString& value, const QString& cap);
    static QString loweredValue(const QString& value);
    // The pieces column: "0" or the pieces in return mode; nothing or
    // "(n只)" in the others.
    static QString piecesText(const QString& quantity, int openmode);
    // "¥" and the value; nothing for an empty value.
    static QString moneyText(const QString& value);
    // Whether a line counts as picked.
    static bool isPicked(const EInquireChooseFees& line);

private:
    platform::Label* makeLabel(Qt::Alignment alignment);
    platform::Button* makeStepButton(const char* picture, void (InquireChooseFeesCell::*action)());
    void makeViews();
    void imageviewClick();
    void amountBFSClick();
    void amountBFAClick();
    void quantityBFSClick();
    void quantityBFAClick();

    InquireChooseFeesCellDelegate* m_delegate = nullptr;
    int m_interfaceOrientation = 1;
    int m_openmode = 0;
    platform::IndexPath m_indexPath;
    std::shared_ptr<EInquireChooseFees> m_line;
    // The mode the views were made for; 0 before.
    int m_madeFor = 0;

    platform::Label* m_nameLabel = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_amountLabel = nullptr;
    platform::Label* m_unitLabel = nullptr;
    platform::Label* m_quantityLabel = nullptr;
    platform::Label* m_moneyLabel = nullptr;
    platform::Label* m_upFeesModeLabel = nullptr;
    platform::Label* m_proModeLabel = nullptr;
    platform::Label* m_affirmFlagLabel = nullptr;
    platform::Button* m_imageview = nullptr;
    platform::Button* m_amountBFS = nullptr;
    platform::Label* m_amountBF = nullptr;
    platform::Button* m_amountBFA = nullptr;
    platform::Button* m_quantityBFS = nullptr;
    platform::Label* m_quantityBF = nullptr;
    platform::Button* m_quantityBFA = nullptr;
};
