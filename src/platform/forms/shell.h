#pragma once
// The programs and addresses of the desktop that forms start or open: the date
// and time settings, the calculator, remote support, the web search and the
// update mailbox, the editor of text report files. Each is a setting of [shell]
// in the installation's settings, with the platform's default.
#include <QString>
#include <QStringList>

#include "platform/services.h"
#include "runtime/messages.h"

namespace vemo::platform {

// Programs (with their arguments) and addresses the forms start or open.
struct shell_settings {
  QStringList date_time;       // the system's date and time settings panel
  QStringList calculator;      // the system calculator
  QStringList remote_support;  // "Online Help"; empty: the label is disabled
  QStringList vatdnlod;        // "Download VAT Forms"; empty: disabled
  QString search;              // "Google Search": a web search engine's home page
  QString update_mail;         // chkupdt: the update mailbox's web-mail login page
  QStringList editor;          // text report files ("F"); empty: the file's own program
  // From [shell] of the installation's settings, with the platform's defaults.
  static shell_settings from(const settings& ini);
};

// Starts a program with its arguments without waiting; a message when it cannot.
void start_program(runtime::messages& msg, const QStringList& command);

// Opens a text report file in the editor of [shell] (the file its last argument,
// started through the host's start hook in the file's folder), or else with the
// program associated with the file (the host's open_url on its file address).
void open_in_editor(const services& sv, runtime::messages& msg, const std::string& file);

}  // namespace vemo::platform
