// Table rows legible in every palette: an alternate row background that its text can be read on.
//
// Some colour schemes give no alternate background: a KDE scheme without BackgroundAlternate in
// its [Colors:View] keeps Qt's near-white default under the scheme's own text, so that every other
// row of a dark or high-contrast table is white with white text. Where a palette's AlternateBase
// and Text contrast below kLegibleContrast, the alternate background is derived from Base
// instead: Base moved a little towards Text, so that rows still alternate.
#pragma once

#include <QColor>
#include <QPalette>

class QAbstractItemView;

namespace ovalune {

// WCAG 2.x, success criterion 1.4.3 (contrast, minimum): 4.5:1 for text of a normal size.
constexpr double kLegibleContrast = 4.5;

// The WCAG 2.x contrast ratio of two sRGB colours, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The palette's AlternateBase in that group when Text reads on it; otherwise Base moved towards
// Text as far as the contrast allows (Base itself when even Base and Text contrast too little).
QColor LegibleAlternateBase(const QPalette& palette, QPalette::ColorGroup group);

// Text dimmed for what has ended, still legible: the palette's disabled Text where it reads on
// Base and on the legible AlternateBase of the active and inactive groups; otherwise moved
// towards Text until it does (Fusion's light #bebebe on white reads at 1.9:1 only).
QColor LegibleDimmedText(const QPalette& palette);

// Gives the view, now and after every change of the application's palette or style, the
// legible AlternateBase of the palette it inherits. The view must not have a palette of its own.
void KeepAlternateRowsLegible(QAbstractItemView* view);

}  // namespace ovalune
