#include "records_commands.h"

#include "certificate.h"
#include "history.h"

void RecordsCommands::SaveConsultation(const Consultation& c, const std::string& historyPath) {
    ::SaveConsultation(c, historyPath, m_writer, m_boxes, m_settings);
}

void RecordsCommands::ShowHistory(const std::string& historyPath) { ::ShowHistory(historyPath, m_launcher, m_boxes); }

void RecordsCommands::PrintCertificate(const Consultation& c) { ::PrintCertificate(c, m_printer, m_boxes, m_settings); }
