#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

// How readable the texts of a rendered screen are: each shown label and
// button title, with the contrast of its colour against what lies behind
// it in the picture (for a text with a rim, the rim). Contrast is the ratio
// of relative luminances, (L1 + 0.05) / (L2 + 0.05): large text (24 points,
// or bold from 19) needs 3:1, other text 4.5:1. Disabled and faded views
// are not read, nor what lies under a layer that covers the whole screen
// (a dimmed form or sheet): only that layer is.
struct TextContrast {
    QString text;
    QRect where; // in the screen's coordinates
    QColor color;
    QColor ground;
    double ratio = 0;
    double needed = 0;
};

// The texts of `screen` as `shot` (its grab()) shows them.
QList<TextContrast> textContrasts(QWidget* screen, const QImage& shot);
// Those below what they need.
QList<TextContrast> unreadableTexts(QWidget* screen, const QImage& shot);
// One line a text, for a failure message.
std::string describe(const QList<TextContrast>& texts);
double contrastRatio(const QColor& a, const QColor& b);

// Where the letters of one shown text lie, in the screen's coordinates.
struct ShownText {
    QString text;
    QRect where;
    QWidget* view = nullptr;
};
// Every shown label, button title and text area line of `screen`, also
// those under a layer that covers the screen, so that a layer's texts can
// be held clear of what lies beneath them. Each box is cut by its view and
// the views above it; a text cut away whole is left out.
QList<ShownText> shownTexts(QWidget* screen);
// The pairs of `texts` whose letters overlap, one line a pair, for a
// failure message; `ofView` keeps to the pairs that hold one of its texts.
std::string overlappingTexts(const QList<ShownText>& texts, QWidget* ofView = nullptr);
