#pragma once
// What the mail composer `sendmail` opens with, for the forms of every subsystem.
#include <string>

namespace vemo::runtime {

// Recipient, attachment path(s), subject and message; an empty value leaves its box empty.
struct mail_fields {
  std::string to, attachments, subject, text;
  bool operator==(const mail_fields&) const = default;
};

}  // namespace vemo::runtime
