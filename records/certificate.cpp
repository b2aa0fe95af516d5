#include "certificate.h"

namespace {

constexpr char kTitle[] = "OVALUNE";
constexpr char kNameLabel[] = "NOM :";
constexpr char kLastPeriodLabel[] = "Date des Dernières Règles :";
constexpr char kConceptionLabel[] = "Date de la conception :";
constexpr char kFailedTitle[] = "Impression impossible";

void ReportFailure(MessageBox& boxes, const std::string& reason) {
    boxes.Show("Le certificat n'a pas été imprimé.\n\nRaison : " + reason, kFailedTitle, MessageIcon::Warning,
               MessageButtons::Ok);
}

}  // namespace

void PrintCertificate(const Consultation& c, CertificatePrinter& printer, MessageBox& boxes,
                      const RegionalSettings& settings) {
    if (const PrintOutcome opened = printer.BeginDocument(); !opened.printed) {
        ReportFailure(boxes, opened.reason);
        return;
    }
    printer.SetBold(true);
    printer.SetUnderline(true);
    printer.PrintLine(kTitle);
    printer.SetBold(false);
    printer.SetUnderline(false);
    printer.PrintLine("");
    printer.PrintLine("");
    printer.PrintLine(kNameLabel + c.patientName);
    printer.PrintLine("");
    printer.PrintLine(kLastPeriodLabel + FormatGeneralDate(c.lastPeriodDate, settings));
    printer.PrintLine("");
    printer.PrintLine(kConceptionLabel + FormatGeneralDate(c.conceptionDate, settings));
    printer.SetBold(true);
    printer.PrintLine(c.dueDateText);
    printer.SetBold(false);
    if (const PrintOutcome sent = printer.EndDocument(); !sent.printed) ReportFailure(boxes, sent.reason);
}
