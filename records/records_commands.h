// The real commands: the history save sequence, the viewer and the certificate over the platform's adapters.
#pragma once

#include "certificate_printer.h"
#include "consultation_commands.h"
#include "message_box.h"
#include "profile_writer.h"
#include "program_launcher.h"
#include "regional_settings.h"

class RecordsCommands final : public ConsultationCommands {
public:
    RecordsCommands(ProfileWriter& writer, MessageBox& boxes, ProgramLauncher& launcher, CertificatePrinter& printer,
                    const RegionalSettings& settings)
        : m_writer(writer), m_boxes(boxes), m_launcher(launcher), m_printer(printer), m_settings(settings) {}

    void SaveConsultation(const Consultation& c, const std::string& historyPath) override;
    void ShowHistory(const std::string& historyPath) override;
    void PrintCertificate(const Consultation& c) override;

private:
    ProfileWriter& m_writer;
    MessageBox& m_boxes;
    ProgramLauncher& m_launcher;
    CertificatePrinter& m_printer;
    const RegionalSettings& m_settings;
};
