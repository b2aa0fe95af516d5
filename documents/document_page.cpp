#include "documents/document_page.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBoundaryFinder>

namespace ovalune {

namespace {
constexpr double kMarginMm = 15.0;
}  // namespace

QFont DocumentFont(double points, bool bold, bool italic) {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void UseA4Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

double PaintPractitionerBlock(QPainter& painter, double left, double top, double width,
                              const Practitioner& practitioner, double points, bool draw) {
    double y = top;
    bool first = true;
    for (const std::string& line : PractitionerBlock(practitioner)) {
        const QFont font = DocumentFont(points, first);
        const QString text = QString::fromStdString(line);
        const double height = QFontMetricsF(font, painter.device())
                                  .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text)
                                  .height();
        if (draw) {
            painter.setFont(font);
            painter.drawText(QRectF(left, y, width, height), Qt::TextWordWrap, text);
        }
        y += height;
        first = false;
    }
    return y - top;
}

QString FitFileNamePart(const QString& text, int reservedBytes) {
    const int room = kLongestFileNameBytes - reservedBytes;
    if (text.toUtf8().size() <= room) return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (QStringView(text).left(end).toUtf8().size() > room) break;
        fits = end;
    }
    return text.left(fits).trimmed();
}

PdfSaveOutcome SavePdf(const QString& path, const QString& title, const std::function<bool(QPdfWriter&)>& paint) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ovalune"));
        drawn = paint(writer);
    }
    if (!drawn || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

}  // namespace ovalune
