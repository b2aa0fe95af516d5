// The program's view of the default printer: bold, underline, one line at a time, then the page.
#pragma once

#include <string>

namespace ovalune {

// Whether the printer took a step (opening a document, or the finished document), and if not why.
struct PrinterOutcome {
    bool accepted = false;
    std::string reason;  // in French, when not accepted
};

// Why a printer did not take a step, in the user's words, for the adapters to give.
inline constexpr char kNoDefaultPrinterReason[] =
    "aucune imprimante par défaut n'est disponible (ou le service d'impression est arrêté)";
inline std::string PrinterRefusedReason(const std::string& printer) {
    return "l'imprimante « " + printer + " » refuse le document";
}
inline std::string PrinterDidNotAcceptReason(const std::string& printer) {
    return "l'imprimante « " + printer + " » n'a pas accepté le document";
}

// Real: platform/qt_certificate_printer.h. Fake: tests/fakes/recording_printer.h.
class CertificatePrinter {
public:
    virtual ~CertificatePrinter() = default;
    // Finds the default printer and opens a document on it; nothing is printed when it fails.
    virtual PrinterOutcome BeginDocument() = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;
    // Prints the text at the start of the next line, then moves to a new line; "" is an empty line.
    virtual void PrintLine(const std::string& text) = 0;
    // Ends the document and hands it to the printing system.
    virtual PrinterOutcome EndDocument() = 0;
};

}  // namespace ovalune
