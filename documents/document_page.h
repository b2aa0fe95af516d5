// What the printed documents share: their face, the A4 page within 15 mm margins, the
// practitioner's block at their head, and a PDF written whole or not at all.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <functional>

#include "practice/preferences.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace ovalune {

// Liberation Sans (which comes with the program's packages), any sans-serif face otherwise.
QFont DocumentFont(double points, bool bold = false, bool italic = false);

// A4 with margins of 15 mm, for a PDF writer or a printer before its dialog.
void UseA4Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The practitioner's lines (PractitionerBlock) from (left, top), the name bold, at `points`;
// the height they take, 0 when no practitioner is set. Nothing is drawn unless draw.
double PaintPractitionerBlock(QPainter& painter, double left, double top, double width,
                              const Practitioner& practitioner, double points, bool draw);

// What Linux's file systems (ext4, Btrfs, XFS, tmpfs) take in one name: NAME_MAX, in bytes.
inline constexpr int kLongestFileNameBytes = 255;

// The text cut after its last whole character (a letter with its accents) that leaves room
// for `reservedBytes` more in a file name of kLongestFileNameBytes, UTF-8; trailing spaces dropped.
QString FitFileNamePart(const QString& text, int reservedBytes);

struct PdfSaveOutcome {
    bool saved = false;
    QString reason;  // why not, in the system's words, for the user's message box
};

// Writes a PDF with real text through paint, which draws every page on the writer and says
// whether it could. The file appears whole or not at all: it is written beside the target
// and renamed over it at the end.
PdfSaveOutcome SavePdf(const QString& path, const QString& title, const std::function<bool(QPdfWriter&)>& paint);

}  // namespace ovalune
