// The printed certificate of a consultation.
#pragma once

#include "certificate_printer.h"
#include "consultation.h"
#include "message_box.h"
#include "regional_settings.h"

// Prints the certificate on the default printer, with no dialog and no message
// when it works; a missing or refusing printer is reported in a warning box.
void PrintCertificate(const Consultation& c, CertificatePrinter& printer, MessageBox& boxes,
                      const RegionalSettings& settings);
