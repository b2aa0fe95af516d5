#include "window/legible_rows.h"

#include <QAbstractItemView>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace ovalune {

namespace {

// WCAG 2.x relative luminance of an sRGB colour.
double Luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](float a, float b) { return double(a) + (double(b) - double(a)) * share; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())));
}

// How far a derived alternate background moves from Base towards Text: as far as light
// desktops' own alternate rows are from their Base (Fusion: 247 against 255).
constexpr double kAlternateShare = 0.08;

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Watches its view's palette; see KeepAlternateRowsLegible.
class LegibleRows : public QObject {
public:
    explicit LegibleRows(QAbstractItemView* view) : QObject(view), m_view(view) {
        view->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == m_view && !m_applying &&
            (type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange || type == QEvent::StyleChange))
            Apply();
        return false;
    }

private:
    // From the palette the view inherits: a correction made for an older palette is dropped first.
    void Apply() {
        m_applying = true;
        m_view->setPalette(QPalette());
        const QPalette inherited = m_view->palette();
        QPalette own;
        bool corrected = false;
        for (const QPalette::ColorGroup group : kGroups) {
            const QColor legible = LegibleAlternateBase(inherited, group);
            own.setColor(group, QPalette::AlternateBase, legible);
            corrected = corrected || legible != inherited.color(group, QPalette::AlternateBase);
        }
        if (corrected) m_view->setPalette(own);
        m_applying = false;
    }

    QAbstractItemView* m_view;
    bool m_applying = false;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleAlternateBase(const QPalette& palette, QPalette::ColorGroup group) {
    const QColor text = palette.color(group, QPalette::Text);
    const QColor alternate = palette.color(group, QPalette::AlternateBase);
    if (ContrastRatio(alternate, text) >= kLegibleContrast) return alternate;
    const QColor base = palette.color(group, QPalette::Base);
    for (double share = kAlternateShare; share > 0.005; share /= 2) {
        const QColor derived = Mix(base, text, share);
        if (ContrastRatio(derived, text) >= kLegibleContrast) return derived;
    }
    return base;
}

QColor LegibleDimmedText(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor dimmed = palette.color(QPalette::Disabled, QPalette::Text);
    const auto reads = [&palette](const QColor& c) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const QColor& background :
                 {palette.color(group, QPalette::Base), LegibleAlternateBase(palette, group)})
                if (ContrastRatio(c, background) < kLegibleContrast) return false;
        return true;
    };
    // Twentieths of the way, so that the colour stays as dim as the contrast allows.
    for (int step = 0; step < 20; ++step) {
        const QColor candidate = Mix(dimmed, text, step / 20.0);
        if (reads(candidate)) return candidate;
    }
    return text;
}

void KeepAlternateRowsLegible(QAbstractItemView* view) { new LegibleRows(view); }

}  // namespace ovalune
