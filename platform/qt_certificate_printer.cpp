#include "platform/qt_certificate_printer.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <algorithm>

namespace ovalune {

namespace {

constexpr double kMarginMm = 15.0;

}  // namespace

QtCertificatePrinter::QtCertificatePrinter() = default;
QtCertificatePrinter::QtCertificatePrinter(const QString& pdfFile) : m_pdfFile(pdfFile) {}
QtCertificatePrinter::~QtCertificatePrinter() = default;

PrinterOutcome QtCertificatePrinter::BeginDocument() {
    if (m_pdfFile.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return {false, kNoDefaultPrinterReason};
        m_printer = std::make_unique<QPrinter>(info);
    } else {
        m_printer = std::make_unique<QPrinter>();
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
    }
    m_printer->setDocName(QStringLiteral("Certificat Ovalune"));
    // Inside what the printer can print, and at least 15 mm from every edge: the page
    // corner, where the painter starts, is out of most printers' reach.
    QPageLayout layout = m_printer->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(QMarginsF(std::max(kMarginMm, least.left()), std::max(kMarginMm, least.top()),
                                std::max(kMarginMm, least.right()), std::max(kMarginMm, least.bottom())));
    m_printer->setPageLayout(layout);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        const std::string name = m_printer->printerName().toStdString();
        m_painter.reset();
        m_printer.reset();
        return {false, PrinterRefusedReason(name)};
    }
    m_font = m_painter->font();
    m_y = 0;
    return {true, {}};
}

void QtCertificatePrinter::SetBold(bool on) {
    m_font.setBold(on);
    m_painter->setFont(m_font);
}

void QtCertificatePrinter::SetUnderline(bool on) {
    m_font.setUnderline(on);
    m_painter->setFont(m_font);
}

// A line wider than the page (a long name, an address) goes on over as many lines as it
// needs, broken between words, or inside a word too long for a line.
void QtCertificatePrinter::PrintLine(const std::string& text) {
    const QFontMetrics metrics(m_font, m_printer.get());
    const QString whole = QString::fromStdString(text);
    QStringList parts;
    QTextLayout layout(whole, m_font, m_printer.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(m_printer->width());
        parts << whole.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (parts.isEmpty()) parts << QString();
    for (const QString& part : parts) {
        if (m_y > 0 && m_y + metrics.height() > m_printer->height()) {
            m_printer->newPage();
            m_y = 0;
        }
        if (!part.isEmpty()) m_painter->drawText(0, m_y + metrics.ascent(), part.trimmed());
        m_y += metrics.lineSpacing();
    }
}

PrinterOutcome QtCertificatePrinter::EndDocument() {
    const bool ended = m_painter->end();
    const bool failed = !ended || m_printer->printerState() == QPrinter::Error;
    const std::string name = m_printer->printerName().toStdString();
    m_painter.reset();
    m_printer.reset();
    if (failed) return {false, PrinterDidNotAcceptReason(name)};
    return {true, {}};
}

}  // namespace ovalune
