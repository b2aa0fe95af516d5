// The history of consultations: the save sequence into HISTORIQUE.TXT and the viewer on it.
#pragma once

#include <string>

#include "consultation.h"
#include "message_box.h"
#include "profile_writer.h"
#include "program_launcher.h"
#include "regional_settings.h"

// The desktop's default viewer for a file.
inline constexpr char kHistoryViewer[] = "xdg-open";

// patientName + " (" + birth date + ")", as in "Dupont (26/01/1978)".
std::string HistorySectionName(const Consultation& c, const RegionalSettings& settings);

// Asks, then writes the seven keys in their order, then confirms. A store that
// fails stops the sequence and is reported instead of the confirmation.
void SaveConsultation(const Consultation& c, const std::string& historyPath, ProfileWriter& writer,
                      MessageBox& boxes, const RegionalSettings& settings);

// Opens the history in the viewer, without waiting; says so when there is no
// history yet or no viewer could be started.
void ShowHistory(const std::string& historyPath, ProgramLauncher& launcher, MessageBox& boxes);
