#pragma once

#include "platform/View.h"

namespace platform {

class ImageView;
class Label;

// A row of a table. The value style has a title on the left and a detail on
// the right; the default style a title alone. Further views go into the
// cell itself, above the labels.
class TableViewCell : public View {
    Q_OBJECT
public:
    // The subtitle style puts a smaller grey detail line under the title.
    enum class Style { Default, Value, Subtitle };
    enum class SelectionStyle { None, Gray };
    // What the cell shows at its right edge.
    enum class Accessory { None, Checkmark };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                           QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    Label* textLabel() const { return m_textLabel; }
    // Null in the default style.
    Label* detailTextLabel() const { return m_detailTextLabel; }
    // A picture in front of the labels, square, as tall as the row less a
    // margin above and below; made on first use. A row without a picture
    // gives the labels the whole width.
    ImageView* imageView();
    bool hasImage() const;

    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    // The grey highlight of a row under the finger, when the style has one.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    // The check mark takes room at the right; the labels keep clear of it.
    void setAccessoryType(Accessory accessory);
    Accessory accessoryType() const { return m_accessory; }
    static constexpr qreal accessoryWidth = 30;
    // A view of the caller's at the right edge instead of the accessory
    // type, vertically centred at its own size; the cell takes it over.
    void setAccessoryView(QWidget* view);
    QWidget* accessoryView() const { return m_accessoryView; }

    // Places the labels for the cell's size and texts; the table calls it
    // after framing a new row. A row with views of its own places them here
    // too, after calling the base.
    virtual void layoutSubviews();

    // Room left at the cell's edges for the labels.
    static constexpr qreal margin = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    QString m_reuseIdentifier;
    Label* m_textLabel;
    Label* m_detailTextLabel = nullptr;
    ImageView* m_imageView = nullptr;
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
    bool m_highlighted = false;
    Accessory m_accessory = Accessory::None;
    QWidget* m_accessoryView = nullptr;
};

} // namespace platform
