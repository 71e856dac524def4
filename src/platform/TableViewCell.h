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
    enum class Style { Default, Value };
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
};

} // namespace platform
