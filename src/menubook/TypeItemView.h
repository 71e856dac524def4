#pragma once

#include "platform/View.h"
#include "store/EType.h"

#include <optional>

class TypeItemDelegate;

namespace platform {
class Button;
class Label;
} // namespace platform

// One tile of the category home screen: the category's picture with its name
// on a dark bar over the picture's foot. A tap selects the category. A tile
// past the last category is an empty near-white tile.
class TypeItemView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal tileWidth = 256;
    static constexpr qreal tileHeight = 214;
    static constexpr qreal pushSeconds = 1.5;
    static const QColor nearWhite;

    // index: the tile's 1-based position; etype: the category there, if any.
    TypeItemView(int indexfortype, const std::optional<EType>& etype, QWidget* parent = nullptr);

    TypeItemDelegate* typeItemDelegate() const { return m_typeItemDelegate; }
    void setTypeItemDelegate(TypeItemDelegate* delegate) { m_typeItemDelegate = delegate; }

    int indexfortype() const { return m_indexfortype; }
    const std::optional<EType>& etype() const { return m_etype; }
    platform::Button* typeButton() const { return m_typeButton; }
    platform::Label* nameLabel() const { return m_nameLabel; }
    int changeIndex() const { return m_changeIndex; }
    // The picture-folder file the tile shows; empty for the default picture.
    const QString& pictureName() const { return m_pictureName; }

    // The next picture of the loop: the category's own, then the pictures of
    // its dishes on pages, in page order, and round again. A missing file
    // leaves the picture as it is.
    void changeImage();
    // The name again, for the language now chosen.
    void refreshLanguageString();

    // The picture a tile starts with: "t<code>.jpg", else the first pictured
    // dish's "tf<code>.jpg", else none (the default picture).
    static QString firstPictureName(const QString& typeCode);
    // A category's name as the tile shows it.
    static QString displayName(const EType& type);

private:
    void typeButtonClick();
    bool showPicture(const QString& name);
    // "typedefault.jpg": the picture folder's, else the program's own.
    void showDefaultPicture();

    TypeItemDelegate* m_typeItemDelegate = nullptr;
    int m_indexfortype;
    std::optional<EType> m_etype;
    platform::Button* m_typeButton = nullptr;
    platform::View* m_nameBar = nullptr;
    platform::Label* m_nameLabel = nullptr;
    int m_changeIndex = 0;
    QString m_pictureName;
};
