// The pregnancy calendar's handout: the page drawn with QPainter on a PDF file or a printer.
//
// The page is one A4 sheet, black on white whatever the desktop's theme: the practitioner's
// block once the preferences hold one, the title, the patient, DDG, DPA and the birth once known, the calendar's rows
// with their conditions and notes, the leave line and the calendar's notes (the line on "SA" first), the disclaimer and
// the rows' sources in small print. It only writes what BuildPregnancyCalendar computed for the patient
// (Audience::Patient).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "documents/document_page.h"
#include "practice/preferences.h"
#include "pregnancy_calendar/calendar_texts.h"
#include "pregnancy_calendar/pregnancy_calendar.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace ovalune {

// What one handout shows: the patient, the consultation's reference day, the leave
// choices and the calendar built from them and her facts for Audience::Patient, and who
// hands it over (none set: no block).
struct CalendarHandout {
    std::string patientName;
    CalendarDate reference;
    LeaveChoices leaveChoices;
    PregnancyCalendar calendar;
    Practitioner practitioner;
};

// The type shrinks from its reading size (scale 1) by steps of 5 % down to 60 %.
inline constexpr double kHandoutScaleStep = 0.05;
inline constexpr double kSmallestHandoutScale = 0.6;

// "Calendrier de grossesse - Dupont - 2027-06-20.pdf": the name with the characters
// that file systems refuse (/ \ : * ? " < > | and control characters) made spaces,
// dropped when nothing is left; the reference day in ISO form, which sorts. A name too long
// for a file name (kLongestFileNameBytes in UTF-8) is cut after its last whole letter that fits.
QString HandoutFileName(const std::string& patientName, CalendarDate reference);

// Draws the handout in `area` (the painter's coordinates, the device's units). The type
// starts at its reading size and shrinks in steps until everything fits in the area, so a
// long name or a smaller paper picked in the print dialog still gives one page.
void PaintCalendarHandout(QPainter& painter, const QRectF& area, const CalendarHandout& handout,
                          const RegionalSettings& settings);

// The scale PaintCalendarHandout draws at: the largest step at which everything fits in
// the area, or the smallest step, with fits false, when even that one does not.
struct HandoutFit {
    double scale = 1;
    bool fits = true;
    double spare = 0;  // the height left free on the page at that scale, in the painter's units
};
HandoutFit FitCalendarHandout(QPainter& painter, const QRectF& area, const CalendarHandout& handout,
                              const RegionalSettings& settings);

// Begins a painter on the device (a printer from the print dialog), draws the handout on
// its page, ends. False when the device refuses the painter or the job.
bool PrintCalendarHandout(QPagedPaintDevice& device, const CalendarHandout& handout, const RegionalSettings& settings);

// Writes the handout as a one-page A4 PDF with real text, whole or not at all (SavePdf).
PdfSaveOutcome SaveCalendarHandoutPdf(const QString& path, const CalendarHandout& handout,
                                      const RegionalSettings& settings);

}  // namespace ovalune
