#include "documents/calendar_handout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <utility>

#include "dating/dating_rules.h"

namespace ovalune {

namespace {

// Reading sizes in points at scale 1; the page shrinks them all by one factor to fit.
constexpr double kTitlePoints = 16;
constexpr double kHeaderPoints = 11;
constexpr double kTablePoints = 10;
constexpr double kRowNotePoints = 9;
constexpr double kNotePoints = 9;
constexpr double kDisclaimerPoints = 9.5;
constexpr double kSourcePoints = 7.5;
constexpr double kPractitionerPoints = 9.5;

QFont PageFont(double points, double scale, bool bold = false, bool italic = false) {
    return DocumentFont(points * scale, bold, italic);
}

// One pass over the page at one scale: measures, and draws when asked. Measuring and
// drawing share every line of the layout, so what was measured is what is drawn.
class PageLayout {
public:
    PageLayout(QPainter& painter, const QRectF& area, const CalendarHandout& handout, const RegionalSettings& settings,
               double scale, bool draw)
        : m_painter(painter),
          m_area(area),
          m_handout(handout),
          m_settings(settings),
          m_scale(scale),
          m_draw(draw),
          m_mm(painter.device()->logicalDpiY() / 25.4) {}

    // The room left above the sources, in the device's units: negative when the page does not fit.
    double Run() {
        double y = m_area.top();
        // Who hands the page over, at its head, in half its width.
        if (const double block = PaintPractitionerBlock(m_painter, m_area.left(), y, m_area.width() / 2,
                                                        m_handout.practitioner, kPractitionerPoints * m_scale, m_draw);
            block > 0)
            y += block + Space(4);
        y += Text(PageFont(kTitlePoints, m_scale, true), QString::fromStdString(kHandoutTitle), m_area.left(), y,
                  m_area.width());
        y += Space(2.5);
        y += HeaderLines(y);
        y += Space(3);
        y += Table(y);
        y += Space(3);
        const QFont note = PageFont(kNotePoints, m_scale);
        y += Text(PageFont(kNotePoints, m_scale, true),
                  QString::fromStdString(LeaveWeeksText(m_handout.leaveChoices, m_handout.calendar.leave)),
                  m_area.left(), y, m_area.width());
        for (const std::string& n : m_handout.calendar.notes) {
            y += Space(1);
            y += Text(note, QString::fromStdString(n), m_area.left(), y, m_area.width());
        }
        y += Space(3);
        y += Text(PageFont(kDisclaimerPoints, m_scale, false, true), QString::fromStdString(kHandoutDisclaimer),
                  m_area.left(), y, m_area.width());

        // The sources close the page, at its foot.
        QStringList sources;
        for (const std::string& s : DistinctSources(m_handout.calendar)) sources << QString::fromStdString(s);
        const QString sourceText =
            QString::fromStdString(kSourcesCaption) + sources.join(QStringLiteral(" ; ")) + QLatin1Char('.');
        const QFont small = PageFont(kSourcePoints, m_scale);
        const double sourcesHeight = Measure(small, sourceText, m_area.width());
        const double sourcesTop = m_area.bottom() - sourcesHeight;
        Text(small, sourceText, m_area.left(), sourcesTop, m_area.width());
        return sourcesTop - (y + Space(2));
    }

private:
    // A space of that many millimetres at the reading size; it shrinks with the type.
    double Space(double mm) const { return mm * m_mm * m_scale; }

    double Measure(const QFont& font, const QString& text, double width) const {
        const QFontMetricsF metrics(font, m_painter.device());
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    double Width(const QFont& font, const QString& text) const {
        return QFontMetricsF(font, m_painter.device()).horizontalAdvance(text);
    }

    // Writes wrapped text from (left, top) in `width`; returns its height.
    double Text(const QFont& font, const QString& text, double left, double top, double width) {
        const double height = Measure(font, text, width);
        if (m_draw) {
            m_painter.setFont(font);
            m_painter.drawText(QRectF(left, top, width, height), Qt::TextWordWrap, text);
        }
        return height;
    }

    // "Caption : value", the value bold and wrapped under itself.
    double CaptionAndValue(const QString& caption, const QString& value, double left, double top, double width) {
        const QFont plain = PageFont(kHeaderPoints, m_scale);
        const double captionWidth = Width(plain, caption);
        Text(plain, caption, left, top, captionWidth);
        return Text(PageFont(kHeaderPoints, m_scale, true), value, left + captionWidth, top, width - captionWidth);
    }

    // Two columns: the patient and the consultation day, then DDG and DPA, then the birth once
    // known; each pair on a line, a long name wrapped in its half.
    double HeaderLines(double top) {
        const CalendarHandout& h = m_handout;
        using Item = std::pair<const char*, std::string>;
        std::vector<std::pair<Item, Item>> lines = {
            {{kPatientCaption, h.patientName}, {kConsultationCaption, FormatShortDate(h.reference, m_settings)}},
            {{kStartCaption, FormatShortDate(h.calendar.start, m_settings)},
             {kDueCaption, FormatHandoutDate(h.calendar.due, m_settings)}},
        };
        if (h.calendar.birthKnown)
            lines.push_back({{kBirthCaption, FormatHandoutDate(h.calendar.birth, m_settings)}, {nullptr, {}}});
        const double gap = Space(4);
        const double half = (m_area.width() - gap) / 2;
        double y = top;
        for (const auto& [left, right] : lines) {
            if (y > top) y += Space(0.8);
            double height = CaptionAndValue(QString::fromStdString(left.first), QString::fromStdString(left.second),
                                            m_area.left(), y, half);
            if (right.first != nullptr)
                height = std::max(
                    height, CaptionAndValue(QString::fromStdString(right.first), QString::fromStdString(right.second),
                                            m_area.left() + half + gap, y, half));
            y += height;
        }
        return y - top;
    }

    // Event, dates, term. The term column takes its widest text. The dates column takes the
    // width, among a few, that makes the shortest table: as wide as the widest date text on one
    // line, as some of them (a wider one then goes on two lines, a range "du …" above "au …",
    // the declaration's two deadlines at " ; "), or as the widest of those halves. The event
    // takes the rest; a row's note goes under its label in italics.
    double Table(double top) {
        const QFont bold = PageFont(kTablePoints, m_scale, true);
        const QFont plain = PageFont(kTablePoints, m_scale);
        const std::vector<CalendarRow>& rows = m_handout.calendar.rows;
        double termWidth = Width(bold, QString::fromStdString(kTermColumnTitle));
        const double titleWidth = Width(bold, QString::fromStdString(kDatesColumnTitle));
        double halfDates = titleWidth;
        std::vector<double> wholeDates;
        for (const CalendarRow& row : rows) {
            termWidth = std::max(termWidth, Width(plain, TermText(row)));
            wholeDates.push_back(std::max(titleWidth, Width(plain, DatesText(row, false))));
            for (const QString& half : DatesText(row, true).split(QLatin1Char('\n')))
                halfDates = std::max(halfDates, Width(plain, half));
        }
        termWidth += 1;  // rounding of the advances must not wrap the widest text
        std::sort(wholeDates.begin(), wholeDates.end());
        const double most = 0.5 * m_area.width();
        std::vector<double> candidates = {std::min(halfDates, most)};
        for (const double share : {0.5, 0.7, 0.85, 1.0}) {
            if (wholeDates.empty()) break;
            const std::size_t at = std::min(wholeDates.size() - 1, std::size_t(share * double(wholeDates.size())));
            candidates.push_back(std::min(std::max(wholeDates[at], halfDates), most));
        }
        const bool draw = m_draw;
        m_draw = false;
        double best = candidates.front(), bestHeight = Rows(top, best + 1, termWidth);
        for (const double width : candidates) {
            const double height = Rows(top, width + 1, termWidth);
            if (height < bestHeight) best = width, bestHeight = height;
        }
        m_draw = draw;
        return Rows(top, best + 1, termWidth);
    }

    // The table with the dates and term columns that wide; its height.
    double Rows(double top, double datesWidth, double termWidth) {
        const QFont plain = PageFont(kTablePoints, m_scale);
        const QFont bold = PageFont(kTablePoints, m_scale, true);
        const QFont rowNote = PageFont(kRowNotePoints, m_scale, false, true);
        const double gap = Space(5);  // a clear gap: a reader, and a PDF's text extraction, keep the columns apart
        const double pad = Space(0.4);
        const double eventWidth = m_area.width() - datesWidth - termWidth - 2 * gap;
        const double eventLeft = m_area.left();
        const double datesLeft = eventLeft + eventWidth + gap;
        const double termLeft = datesLeft + datesWidth + gap;

        const auto line = [&](double y, const QColor& colour, double points) {
            if (!m_draw) return;
            m_painter.setPen(QPen(colour, points * m_mm * 25.4 / 72));
            m_painter.drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
            m_painter.setPen(Qt::black);
        };

        double y = top;
        double height = std::max({Text(bold, QString::fromStdString(kEventColumnTitle), eventLeft, y, eventWidth),
                                  Text(bold, QString::fromStdString(kDatesColumnTitle), datesLeft, y, datesWidth),
                                  Text(bold, QString::fromStdString(kTermColumnTitle), termLeft, y, termWidth)});
        y += height + pad;
        line(y, Qt::black, 0.8);
        for (const CalendarRow& row : m_handout.calendar.rows) {
            QString dates = DatesText(row, false);
            if (Width(plain, dates) > datesWidth) dates = DatesText(row, true);
            y += pad;
            double labelHeight = Text(plain, QString::fromStdString(LabelWithCondition(row)), eventLeft, y, eventWidth);
            if (!row.note.empty())
                labelHeight += Text(rowNote, QString::fromStdString(row.note), eventLeft, y + labelHeight, eventWidth);
            height = std::max({labelHeight, Text(plain, dates, datesLeft, y, datesWidth),
                               Text(plain, TermText(row), termLeft, y, termWidth)});
            y += height + pad;
            line(y, QColor(150, 150, 150), 0.4);
        }
        return y - top;
    }

    // The row's dates with the assumed birth's mark; split, a range goes on two lines at " au "
    // (which keeps its word) and the declaration's deadlines at " ; " (which goes).
    static QString DatesText(const CalendarRow& row, bool split) {
        QString dates = QString::fromStdString(DatesWithAssumption(row));
        if (!split) return dates;
        if (row.dates.kind == SpanKind::FromTo) {
            const qsizetype to = dates.indexOf(QString::fromUtf8(kToWords));
            if (to >= 0) dates[to] = QLatin1Char('\n');
        }
        const QString separator = QString::fromUtf8(kSecondDeadlineSeparator);
        const qsizetype second = dates.indexOf(separator);
        if (second >= 0) dates.replace(second, separator.size(), QLatin1Char('\n'));
        return dates;
    }

    static QString TermText(const CalendarRow& row) {
        return row.termShown ? QString::fromStdString(FormatWeeksAndDays(row.termDays)) : QString();
    }

    QPainter& m_painter;
    QRectF m_area;
    const CalendarHandout& m_handout;
    const RegionalSettings& m_settings;
    double m_scale;
    bool m_draw;
    double m_mm;  // device units per millimetre
};

// The settings' names in a file name: spaces for what file systems refuse.
QString FileNamePart(const std::string& text) {
    QString part = QString::fromStdString(text);
    for (QChar& c : part) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char(' ');
    }
    return part.simplified();
}

}  // namespace

QString HandoutFileName(const std::string& patientName, CalendarDate reference) {
    const QString title = QString::fromStdString(kHandoutTitle);
    const QString day = QStringLiteral(" - ") +
                        QString::fromStdString(FormatDatePattern("yyyy-MM-dd", reference.Year(), reference.Month(),
                                                                 reference.Day(), FrenchFranceSettings())) +
                        QStringLiteral(".pdf");
    const QString separator = QStringLiteral(" - ");
    const QString patient = FitFileNamePart(FileNamePart(patientName), int((title + separator + day).toUtf8().size()));
    return patient.isEmpty() ? title + day : title + separator + patient + day;
}

HandoutFit FitCalendarHandout(QPainter& painter, const QRectF& area, const CalendarHandout& handout,
                              const RegionalSettings& settings) {
    // Whole steps from the reading size, so that the smallest is reached exactly.
    for (int step = 0;; ++step) {
        const double scale = 1 - step * kHandoutScaleStep;
        const double spare = PageLayout(painter, area, handout, settings, scale, false).Run();
        if (spare >= 0 || scale <= kSmallestHandoutScale + kHandoutScaleStep / 2) return {scale, spare >= 0, spare};
    }
}

void PaintCalendarHandout(QPainter& painter, const QRectF& area, const CalendarHandout& handout,
                          const RegionalSettings& settings) {
    const double scale = FitCalendarHandout(painter, area, handout, settings).scale;
    painter.save();
    painter.setPen(Qt::black);
    PageLayout(painter, area, handout, settings, scale, true).Run();
    painter.restore();
}

bool PrintCalendarHandout(QPagedPaintDevice& device, const CalendarHandout& handout, const RegionalSettings& settings) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    PaintCalendarHandout(painter, QRectF(0, 0, device.width(), device.height()), handout, settings);
    return painter.end();
}

PdfSaveOutcome SaveCalendarHandoutPdf(const QString& path, const CalendarHandout& handout,
                                      const RegionalSettings& settings) {
    const QString title =
        QString::fromStdString(kHandoutTitle) + QStringLiteral(" - ") + QString::fromStdString(handout.patientName);
    return SavePdf(path, title, [&](QPdfWriter& writer) {
        UseA4Page(writer);
        return PrintCalendarHandout(writer, handout, settings);
    });
}

}  // namespace ovalune
