#include "documents/due_list_document.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <array>

namespace ovalune {

namespace {

constexpr double kTitlePoints = 16;
constexpr double kHeaderPoints = 10;
constexpr double kTablePoints = 9;
constexpr double kFooterPoints = 8;
// The share of the width each column takes, in the order of kDueListColumns.
constexpr std::array<double, 6> kColumnShares = {0.19, 0.09, 0.09, 0.38, 0.16, 0.09};

// The pages, laid out once to count them, then again to draw them.
class Pages {
public:
    Pages(QPainter& painter, QPagedPaintDevice& device, const DueListDocument& document)
        : m_painter(painter), m_device(device), m_document(document), m_mm(device.logicalDpiY() / 25.4) {
        m_area = QRectF(0, 0, device.width(), device.height());  // the page within its margins
    }

    // Lays out every page; draws them when draw, with "Page n / total". The page count.
    int Run(bool draw, int total) {
        m_draw = draw;
        int page = 1;
        double y = Head(true);
        const QFont cellFont = DocumentFont(kTablePoints);
        for (std::size_t i = 0; i < m_document.lines.size(); ++i) {
            const std::array<QString, 6> cells = Cells(m_document.lines[i]);
            const double height = RowHeight(cellFont, cells);
            if (y + height > Bottom()) {
                Footer(page, total);
                if (m_draw && !m_device.newPage()) return -1;
                ++page;
                y = Head(false);
            }
            Row(cellFont, cells, y, height, i % 2 == 1);
            y += height;
        }
        if (m_document.lines.empty())
            y += Paragraph(DocumentFont(kHeaderPoints, false, true), QStringLiteral("Aucun événement cette semaine."),
                           y);
        if (m_document.skipped > 0) {
            const QFont note = DocumentFont(kFooterPoints);
            const QString text = QString::fromStdString(SkippedSectionsText(m_document.skipped));
            if (y + 2 * m_mm + Measure(note, text, m_area.width()) > Bottom()) {
                Footer(page, total);
                if (m_draw && !m_device.newPage()) return -1;
                ++page;
                y = Head(false);
            }
            y += 2 * m_mm;
            y += Paragraph(note, text, y);
        }
        Footer(page, total);
        return page;
    }

private:
    double Bottom() const {
        return m_area.bottom() - QFontMetricsF(DocumentFont(kFooterPoints), &m_device).height() - 2 * m_mm;
    }

    double Measure(const QFont& font, const QString& text, double width) const {
        return QFontMetricsF(font, &m_device).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    double Paragraph(const QFont& font, const QString& text, double top) {
        const double height = Measure(font, text, m_area.width());
        if (m_draw) {
            m_painter.setFont(font);
            m_painter.drawText(QRectF(m_area.left(), top, m_area.width(), height), Qt::TextWordWrap, text);
        }
        return height;
    }

    // The first page: the practitioner, the title, the week and the kinds; every page: the columns.
    double Head(bool first) {
        double y = m_area.top();
        if (first) {
            const double block = PaintPractitionerBlock(m_painter, m_area.left(), y, m_area.width() / 2,
                                                        m_document.practitioner, kHeaderPoints, m_draw);
            if (block > 0) y += block + 4 * m_mm;
            y += Paragraph(DocumentFont(kTitlePoints, true), QString::fromStdString(kDueListTitle), y);
            y += 1 * m_mm;
            y += Paragraph(DocumentFont(kHeaderPoints, true), QString::fromStdString(m_document.weekText), y);
            y += Paragraph(DocumentFont(kHeaderPoints), QString::fromStdString(m_document.kindsText), y);
            y += 3 * m_mm;
        } else {
            y += Paragraph(DocumentFont(kHeaderPoints, true),
                           QString::fromStdString(std::string(kDueListTitle) + " – " + m_document.weekText), y);
            y += 2 * m_mm;
        }
        std::array<QString, 6> titles;
        for (std::size_t c = 0; c < titles.size(); ++c) titles[c] = QString::fromUtf8(kDueListColumns[c]);
        const QFont bold = DocumentFont(kTablePoints, true);
        const double height = RowHeight(bold, titles);
        Row(bold, titles, y, height, false);
        if (m_draw) {
            m_painter.setPen(QPen(Qt::black, 0.3 * m_mm));
            m_painter.drawLine(QPointF(m_area.left(), y + height), QPointF(m_area.right(), y + height));
        }
        return y + height + 0.5 * m_mm;
    }

    void Footer(int page, int total) {
        if (!m_draw) return;
        const QFont font = DocumentFont(kFooterPoints);
        m_painter.setFont(font);
        const double height = QFontMetricsF(font, &m_device).height();
        m_painter.drawText(QRectF(m_area.left(), m_area.bottom() - height, m_area.width(), height),
                           Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 / %2").arg(page).arg(total));
    }

    std::array<QString, 6> Cells(const DueLineTexts& line) const {
        return {QString::fromStdString(line.name),      QString::fromStdString(line.birthDate),
                QString::fromStdString(line.term),      QString::fromStdString(line.event),
                QString::fromStdString(line.happening), QString::fromStdString(line.date)};
    }

    double ColumnLeft(std::size_t column) const {
        double left = m_area.left();
        for (std::size_t c = 0; c < column; ++c) left += kColumnShares[c] * m_area.width();
        return left;
    }

    double RowHeight(const QFont& font, const std::array<QString, 6>& cells) const {
        double height = 0;
        for (std::size_t c = 0; c < cells.size(); ++c)
            height = std::max(height, Measure(font, cells[c], kColumnShares[c] * m_area.width() - m_mm));
        return height + 1.2 * m_mm;
    }

    void Row(const QFont& font, const std::array<QString, 6>& cells, double top, double height, bool shaded) {
        if (!m_draw) return;
        if (shaded) m_painter.fillRect(QRectF(m_area.left(), top, m_area.width(), height), QColor(235, 235, 235));
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        for (std::size_t c = 0; c < cells.size(); ++c)
            m_painter.drawText(
                QRectF(ColumnLeft(c), top + 0.6 * m_mm, kColumnShares[c] * m_area.width() - m_mm, height - 0.6 * m_mm),
                Qt::TextWordWrap, cells[c]);
    }

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    const DueListDocument& m_document;
    double m_mm;
    QRectF m_area;
    bool m_draw = false;
};

}  // namespace

std::string SkippedSectionsText(std::size_t skipped) {
    if (skipped == 1)
        return "1 section dont la date de début de grossesse manque ou est illisible n'a pas été prise en compte.";
    return std::to_string(skipped) +
           " sections dont la date de début de grossesse manque ou est illisible n'ont pas été prises en compte.";
}

bool PrintDueList(QPagedPaintDevice& device, const DueListDocument& document) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    Pages pages(painter, device, document);
    const int total = pages.Run(false, 0);
    const bool drawn = Pages(painter, device, document).Run(true, total) > 0;
    return painter.end() && drawn;
}

PdfSaveOutcome SaveDueListPdf(const QString& path, const DueListDocument& document) {
    return SavePdf(path,
                   QString::fromUtf8(kDueListTitle) + QStringLiteral(" – ") + QString::fromStdString(document.weekText),
                   [&document](QPdfWriter& writer) {
                       UseA4Page(writer, QPageLayout::Landscape);
                       return PrintDueList(writer, document);
                   });
}

}  // namespace ovalune
